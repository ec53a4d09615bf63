// The settings file's text on any bytes: a document that reads, once written,
// reads again as the same document.
#include "platform/posix/registry_text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using assistant::platform::posix::RegistryDocument;

bool same(const RegistryDocument& a, const RegistryDocument& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].path != b[k].path || a[k].values.size() != b[k].values.size()) return false;
        for (std::size_t v = 0; v < a[k].values.size(); ++v) {
            const auto& x = a[k].values[v];
            const auto& y = b[k].values[v];
            if (x.name != y.name || x.value.type != y.value.type || x.value.bytes != y.value.bytes) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace posix = assistant::platform::posix;
    const std::optional<RegistryDocument> document =
        posix::parseDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!document) return 0;
    const std::string written = posix::formatDocument(*document);
    const std::optional<RegistryDocument> again = posix::parseDocument(written);
    if (!again || !same(*document, *again)) std::abort();
    return 0;
}
