/*
 * Stores names in normalized form, in a vector for their order and a set for contains(). add()
 * puts a name in the vector only when the set insert is new, so both hold the same keys.
 */
#include "persist/name_log.h"

#include "platform/common/sjis.h"

namespace vm {

std::string NameLog::normalize(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (isSjisLead(c) && i + 1 < name.size()) {  // the trail byte may look like ASCII
            out += name[i];
            out += name[++i];
        } else if (c == '/') {
            out += '\\';
        } else {
            out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
        }
    }
    return out;
}

bool NameLog::contains(std::string_view name) const {
    return index_.contains(normalize(name));
}

void NameLog::add(std::string_view name) {
    // Once 10000 names are held, new ones are dropped even when not present yet.
    if (entries_.size() >= kMaxEntries) return;
    std::string key = normalize(name);
    if (index_.insert(key).second) entries_.push_back(std::move(key));
}

}  // namespace vm
