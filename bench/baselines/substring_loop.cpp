// The scan of a command over the match texts at its floor: the match texts lie
// one after another in one buffer and each command is searched for each of them
// in order. usage: substring_loop MATCH_TEXTS COMMANDS (one per line each)
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> readLines(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::string texts;
    std::vector<std::size_t> ends;
    for (const std::string& text : readLines(argv[1])) {
        texts += text;
        ends.push_back(texts.size());
    }
    long matched = 0;
    for (const std::string& line : readLines(argv[2])) {
        const std::string_view command = line;
        std::size_t begin = 0;
        for (const std::size_t end : ends) {
            if (command.find(std::string_view(texts).substr(begin, end - begin)) != std::string_view::npos) {
                ++matched;
                break;
            }
            begin = end;
        }
    }
    std::printf("%ld\n", matched);
    return 0;
}
