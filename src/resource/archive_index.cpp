/*
 * Keeps records under lower-cased names in buckets chosen by archiveBucket; a lookup walks one
 * bucket.
 */
#include "resource/archive_index.h"

#include "resource/resource_name.h"

namespace vm {

void ArchiveIndex::add(IndexRecord record) {
    // Lowered before bucketing, so that add and find hash the same form.
    record.name = lowerAsciiBytes(record.name);
    buckets_[archiveBucket(record.name)].push_back(std::move(record));
    ++size_;
}

const IndexRecord* ArchiveIndex::find(std::string_view name) const {
    for (const IndexRecord& r : buckets_[archiveBucket(name)])
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace vm
