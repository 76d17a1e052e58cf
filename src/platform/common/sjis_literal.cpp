/*
 * Converts each UTF-8 literal to Shift-JIS once and returns a reference into a process-wide cache.
 * The cache is keyed by the literal's address and guarded by one mutex.
 */
#include "platform/common/sjis_literal.h"

#include <mutex>
#include <unordered_map>

#include "platform/common/sjis.h"

namespace vm {

const std::string& sj(const char* utf8Literal) {
    static std::mutex mutex;
    static std::unordered_map<const char*, std::string> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(utf8Literal);
    // unordered_map never moves its elements on rehash, so references handed out earlier stay
    // valid after later inserts.
    if (it == cache.end()) it = cache.emplace(utf8Literal, utf8ToSjis(utf8Literal)).first;
    return it->second;
}

}  // namespace vm
