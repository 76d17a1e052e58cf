// Archives read through a plug-in library (`arc` with a library other than
// the built-in "vmunarc.dll" reader). The plug-in subsystem will install its
// own; the default has no library, which is a script error at the first
// file taken from such an archive.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vm {

class ArchivePlugins {
public:
    virtual ~ArchivePlugins() = default;
    virtual bool available(std::string_view /*dllPath*/) const { return false; }
    // Extracts `name` from `archivePath` into the temporary folder and
    // returns the file's path, or nullopt when the plug-in cannot.
    virtual std::optional<std::string> extract(std::string_view /*archivePath*/, std::string_view /*dllPath*/,
                                               std::string_view /*name*/) {
        return std::nullopt;
    }
};

}  // namespace vm
