#pragma once
// UTF-8 text to code points; a malformed byte reads as U+FFFD.

#include <string>
#include <string_view>

namespace platform {

class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
};

}  // namespace platform
