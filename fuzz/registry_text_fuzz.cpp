// The settings file's text on any bytes: what is read is written back byte for
// byte, and after a value is set, reading the written text again finds that
// value and gives the same text once more.
#include "platform/posix/registry_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kKey = "HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik\\TARVIKMON";

void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace posix = assistant::platform::posix;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    posix::RegistryDocument document = posix::parseDocument(bytes);
    require(posix::formatDocument(document) == bytes);

    const assistant::platform::SettingValue value{assistant::platform::kRegDword,
                                                  std::string("\x00\x01\x02\x03", 4)};
    posix::setValue(document, kKey, "ShowCard", value);
    const std::string written = posix::formatDocument(document);
    const posix::RegistryDocument again = posix::parseDocument(written);
    const std::optional<assistant::platform::SettingValue> found = posix::findValue(again, kKey, "showcard");
    require(found && found->type == value.type && found->bytes == value.bytes);
    require(posix::formatDocument(again) == written);
    return 0;
}
