#include "base/content_records.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace assistant {
namespace {

// Bit i set where byte i of the 64 at `data` is a CR; past `size` no bit is set.
std::uint64_t crsAt(const char* data, std::size_t size) {
    std::uint64_t crs = 0;
#if defined(__SSE2__)
    if (size >= 64) {
        const __m128i cr = _mm_set1_epi8('\r');
        for (int part = 0; part < 4; ++part) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * part));
            const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
            crs |= std::uint64_t{hits} << (16 * part);
        }
        return crs;
    }
#endif
    for (std::size_t i = 0; i < std::min<std::size_t>(size, 64); ++i)
        if (data[i] == '\r') crs |= std::uint64_t{1} << i;
    return crs;
}

}  // namespace

CrLook lookForCr(std::string_view text, std::size_t chunk) {
    for (; chunk < text.size(); chunk += 64)
        if (const std::uint64_t crs = crsAt(text.data() + chunk, text.size() - chunk); crs != 0) return {chunk, crs};
    return {chunk, 0};
}

std::string rebuildBlock(std::string_view file, TextOffset begin) {
    std::string text;
    LineReader lines(file, begin);
    for (std::string_view line = lines.next(); !isEndMarker(line); line = lines.next()) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string_view rebuiltBlockText(const ContentText& text, TextOffset begin) {
    const auto& rebuilt = text.rebuiltBlocks;
    const auto at = std::lower_bound(rebuilt.begin(), rebuilt.end(), begin,
                                     [](const auto& entry, TextOffset b) { return entry.first < b; });
    return at != rebuilt.end() && at->first == begin ? std::string_view(at->second) : std::string_view();
}

}  // namespace assistant
