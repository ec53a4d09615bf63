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

// Where the CRs lie among the 64 bytes from `chunk`, one bit each.
struct CrLook {
    std::size_t chunk;
    std::uint64_t crs;
};
// The next 64 bytes from `chunk` on that hold a CR; a look without one when there is none.
CrLook lookForCr(std::string_view text, std::size_t chunk);

// Lines of the file: CR LF or a lone CR ends a line, a lone LF stays in the line's text.
// After the last terminator there is no further line.
class LineReader {
public:
    LineReader(std::string_view text, TextOffset from) : text_(text), at_(from), look_{at_ + 64, 0} {}

    bool atEnd() const { return at_ == text_.size(); }
    TextOffset offset() const { return static_cast<TextOffset>(at_); }

    std::string_view next() {
        if (atEnd()) throw FormatError{};
        const std::size_t start = at_, cr = findCr(start);
        const std::string_view line(text_.data() + start, cr - start);
        endedByCrLf_ = cr + 1 < text_.size() && text_[cr + 1] == '\n';
        at_ = cr == text_.size() ? cr : cr + 1 + (endedByCrLf_ ? 1 : 0);
        return line;
    }

    // Whether the line last taken ended with CR LF, as a block's text ends each line.
    bool endedByCrLf() const { return endedByCrLf_; }

private:
    // Lines are short (one every 15 bytes or so): one look at 64 bytes finds the
    // ends of several.
    std::size_t findCr(std::size_t from) {
        if (const std::size_t skip = from - look_.chunk; skip < 64)
            if (const std::uint64_t ahead = look_.crs >> skip; ahead != 0)
                return from + static_cast<std::size_t>(std::countr_zero(ahead));
        // None looked at yet (from lies before the look), or none left in it.
        look_ = lookForCr(text_, from - look_.chunk < 64 ? look_.chunk + 64 : from);
        return look_.crs == 0 ? text_.size() : look_.chunk + static_cast<std::size_t>(std::countr_zero(look_.crs));
    }

    std::string_view text_;
    std::size_t at_;
    bool endedByCrLf_ = false;
    CrLook look_;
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
