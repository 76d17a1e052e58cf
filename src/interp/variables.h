// The variable store: 4096 integer and 4096 string variables, per-variable
// limits and declared integer arrays.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vm {

struct ArrayVar {
    int number = 0;
    std::vector<int32_t> maxima;  // declared maximum subscript of each dimension
    std::vector<int32_t> elements;
};

class VariableStore {
public:
    static constexpr int kCount = 4096;
    static constexpr int kMaxArrays = 4096;
    static constexpr int kMaxDimensions = 20;

    VariableStore();

    static bool validNumber(int n) { return n >= 0 && n < kCount; }

    // Callers check the number with validNumber() first.
    int32_t getInt(int n) const { return ints_[n]; }
    void setInt(int n, int32_t v) { ints_[n] = v; }
    const std::string& getStr(int n) const { return strs_[n]; }
    void setStr(int n, std::string s) { strs_[n] = std::move(s); }

    // A maximum of -1 means no limits.
    void setLimits(int n, int32_t min, int32_t max);
    // Clamps every variable that has limits; walks only those.
    void applyLimits();

    ArrayVar* findArray(int number);
    // False when the number is already declared or the table is full.
    enum class DeclareResult { Ok, Duplicate, TableFull, TooLarge };
    DeclareResult declareArray(int number, std::vector<int32_t> maxima);

    // Locals (below the border) to 0 and empty.
    void clearLocals(int border);
    // Everything back to the start-up state (values, limits, arrays).
    void resetAll();

    std::array<int32_t, kCount> minLimit{}, maxLimit{};

private:
    std::vector<int> limited_;  // numbers whose maximum is not -1, ascending
    std::array<int32_t, kCount> ints_{};
    std::vector<std::string> strs_;
    std::vector<ArrayVar> arrays_;
};

}  // namespace vm
