#include "base/content_records.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace assistant {
namespace {

// No non-ASCII character lowers to a letter of "[end]", so ASCII lowering is exact
// here; setting bit 0x20 lowers a letter, and only "E" and "e" give "e" so.
bool isEndMarker(std::string_view line) {
    return line.size() == 5 && line[0] == '[' && (line[1] | 0x20) == 'e' && (line[2] | 0x20) == 'n' &&
           (line[3] | 0x20) == 'd' && line[4] == ']';
}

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

// No CR from `from` to the end of the bytes looked at (or none looked at yet):
// the next 64 bytes on.
std::size_t LineReader::findCrFurther(std::size_t from) {
    chunk_ = from - chunk_ < 64 ? chunk_ + 64 : from;
    for (; chunk_ < text_.size(); chunk_ += 64) {
        crs_ = crsAt(text_.data() + chunk_, text_.size() - chunk_);
        if (crs_ != 0) return chunk_ + static_cast<std::size_t>(std::countr_zero(crs_));
    }
    crs_ = 0;
    return text_.size();
}

BlockPlace takeBlock(LineReader& lines) {
    BlockPlace block{lines.offset()};
    for (std::string_view line = lines.next(); !isEndMarker(line); line = lines.next()) {
        block.asInFile = block.asInFile && lines.endedByCrLf();
        block.length = static_cast<std::size_t>(lines.offset() - block.begin);
    }
    return block;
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

std::string_view blockText(const ContentText& text, const BlockPlace& block) {
    if (block.asInFile) return std::string_view(text.file).substr(block.begin, block.length);
    const auto& rebuilt = text.rebuiltBlocks;
    const auto at = std::lower_bound(rebuilt.begin(), rebuilt.end(), block.begin,
                                     [](const auto& entry, TextOffset begin) { return entry.first < begin; });
    return at != rebuilt.end() && at->first == block.begin ? std::string_view(at->second) : std::string_view();
}

}  // namespace assistant
