/*
 * Holds the interpreter's fixed tables of integer and string variables and a growable list of
 * declared integer arrays. Limits live in two public arrays plus limited_, a sorted list of the
 * numbers that have a maximum. setLimits keeps that list in step, so applyLimits touches only
 * limited variables.
 */
#include "interp/variables.h"

#include <algorithm>

namespace vm {

namespace {
// The largest array we allocate: a damaged or careless `dim` must not take
// all memory. 16 M elements is 64 MiB.
constexpr int64_t kMaxArrayElements = int64_t{1} << 24;
}  // namespace

VariableStore::VariableStore() : strs_(kCount) { resetAll(); }

void VariableStore::setLimits(int n, int32_t min, int32_t max) {
    if (!validNumber(n)) return;
    minLimit[n] = min;
    maxLimit[n] = max;
    // lower_bound keeps limited_ ascending and free of duplicates, and a maximum of -1 removes the
    // number from it.
    auto at = std::lower_bound(limited_.begin(), limited_.end(), n);
    bool listed = at != limited_.end() && *at == n;
    if (max != -1 && !listed) limited_.insert(at, n);
    if (max == -1 && listed) limited_.erase(at);
}

void VariableStore::applyLimits() {
    for (int n : limited_) {
        // The maximum is applied before the minimum. With min 0 and max 10, a value of 15 becomes
        // 10 and -3 becomes 0. If min exceeds max, min wins.
        if (ints_[n] > maxLimit[n]) ints_[n] = maxLimit[n];
        if (ints_[n] < minLimit[n]) ints_[n] = minLimit[n];
    }
}

ArrayVar* VariableStore::findArray(int number) {
    for (ArrayVar& a : arrays_)
        if (a.number == number) return &a;
    return nullptr;
}

VariableStore::DeclareResult VariableStore::declareArray(int number, std::vector<int32_t> maxima) {
    if (findArray(number)) return DeclareResult::Duplicate;
    if (arrays_.size() >= static_cast<size_t>(kMaxArrays)) return DeclareResult::TableFull;
    if (maxima.empty() || maxima.size() > static_cast<size_t>(kMaxDimensions)) return DeclareResult::TooLarge;
    int64_t total = 1;
    for (int32_t m : maxima) {
        if (m < 0) return DeclareResult::TooLarge;
        // Each dimension holds its maximum plus one elements, so maxima {3, 9} give 4*10 = 40.
        // Checking after every factor keeps the product far below int64 overflow.
        total *= int64_t{m} + 1;
        if (total > kMaxArrayElements) return DeclareResult::TooLarge;
    }
    ArrayVar a;
    a.number = number;
    a.maxima = std::move(maxima);
    a.elements.assign(static_cast<size_t>(total), 0);
    arrays_.push_back(std::move(a));
    return DeclareResult::Ok;
}

void VariableStore::clearLocals(int border) {
    // A negative border clears nothing, and a border past kCount clears all.
    int end = std::clamp(border, 0, kCount);
    for (int n = 0; n < end; ++n) {
        ints_[n] = 0;
        strs_[n].clear();
    }
}

void VariableStore::resetAll() {
    ints_.fill(0);
    for (auto& s : strs_) s.clear();
    minLimit.fill(-1);
    maxLimit.fill(-1);
    limited_.clear();
    arrays_.clear();
}

}  // namespace vm
