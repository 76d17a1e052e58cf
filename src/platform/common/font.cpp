#include "platform/common/font.h"

namespace vm {

struct FontCache::Impl {};

FontCache::FontCache() : impl_(std::make_unique<Impl>()) {}
FontCache::~FontCache() = default;

bool FontCache::drawChar(const FontSpec&, char32_t, GrayCanvas&, int, int) { return false; }
std::string FontCache::resolveFace(const std::string&) { return {}; }
char32_t sjisCodePoint(unsigned char, unsigned char) { return 0; }

}  // namespace vm
