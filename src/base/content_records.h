// The records of the content file as they stand in its text: the reader takes
// them once to check the format and note where each starts, and the tables take
// them again from there whenever an entry is asked for.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace assistant {

// Positions in the text are 32-bit: a content file of 4 GiB or more does not load.
using TextOffset = std::uint32_t;

// The file's text, and the blocks that cannot be views of it as they stand: a
// line ended by a lone CR, which a block's text ends with CR LF.
struct ContentText {
    std::string file;
    std::vector<std::pair<TextOffset, std::string>> rebuiltBlocks;  // by where each begins, in file order
};

// Any broken rule of the format.
struct FormatError {};

// Bit i set where byte i of the 64 from `from` is a CR; none past the text's end.
// Inline, so that the reading loops keep their reader in registers.
inline std::uint64_t crsFrom(std::string_view text, std::size_t from) {
    const char* data = text.data() + from;
    const std::size_t size = from < text.size() ? text.size() - from : 0;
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
    for (std::size_t i = 0; i < size && i < 64; ++i)
        if (data[i] == '\r') crs |= std::uint64_t{1} << i;
    return crs;
}

// Lines of the file: CR LF or a lone CR ends a line, a lone LF stays in the line's text.
// After the last terminator there is no further line.
class LineReader {
public:
    LineReader(std::string_view text, TextOffset from)
        : text_(text), at_(from), chunk_(from), crs_(crsFrom(text, from)) {}

    bool atEnd() const { return at_ == text_.size(); }
    TextOffset offset() const { return static_cast<TextOffset>(at_); }

    std::string_view next() {
        if (atEnd()) throw FormatError{};
        const std::size_t start = at_, cr = nextCr();
        const std::string_view line(text_.data() + start, cr - start);
        endedByCrLf_ = cr + 1 < text_.size() && text_[cr + 1] == '\n';
        at_ = cr == text_.size() ? cr : cr + 1 + (endedByCrLf_ ? 1 : 0);
        return line;
    }

    // Whether the line last taken ended with CR LF, as a block's text ends each line.
    bool endedByCrLf() const { return endedByCrLf_; }

private:
    // Every CR ends a line, so the CRs are taken in turn, 64 bytes looked at a
    // time (a line is some 15 bytes: one look finds the ends of several).
    std::size_t nextCr() {
        while (crs_ == 0) {
            chunk_ += 64;
            if (chunk_ >= text_.size()) return text_.size();
            crs_ = crsFrom(text_, chunk_);
        }
        const std::size_t cr = chunk_ + static_cast<std::size_t>(std::countr_zero(crs_));
        crs_ &= crs_ - 1;
        return cr;
    }

    std::string_view text_;
    std::size_t at_;
    bool endedByCrLf_ = false;
    std::size_t chunk_;  // where the 64 bytes that crs_ is of begin
    std::uint64_t crs_;  // the CRs among them not yet taken
};

// No non-ASCII character lowers to a letter of "[end]", so ASCII lowering is exact
// here; setting bit 0x20 lowers a letter, and only "E" and "e" give "e" so.
inline bool isEndMarker(std::string_view line) {
    return line.size() == 5 && line[0] == '[' && (line[1] | 0x20) == 'e' && (line[2] | 0x20) == 'n' &&
           (line[3] | 0x20) == 'd' && line[4] == ']';
}

// A block, its end marker taken: where its text lies in the file, and whether it
// is that text as it stands.
struct BlockPlace {
    TextOffset begin = 0;
    std::size_t length = 0;
    bool asInFile = true;
};

inline BlockPlace takeBlock(LineReader& lines) {
    BlockPlace block{lines.offset()};
    for (std::string_view line = lines.next(); !isEndMarker(line); line = lines.next()) {
        block.asInFile = block.asInFile && lines.endedByCrLf();
        block.length = static_cast<std::size_t>(lines.offset() - block.begin);
    }
    return block;
}

// The text of a block that is not as it stands: its lines, each ended by CR LF.
std::string rebuildBlock(std::string_view file, TextOffset begin);
std::string_view rebuiltBlockText(const ContentText& text, TextOffset begin);
inline std::string_view blockText(const ContentText& text, const BlockPlace& block) {
    return block.asInFile ? std::string_view(text.file).substr(block.begin, block.length) : rebuiltBlockText(text, block.begin);
}

}  // namespace assistant
