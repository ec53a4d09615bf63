// Reads a file line by line with std::getline and keeps every line: what reading
// a content file costs at least. usage: getline_reader FILE
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::ifstream file(argv[1], std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(std::move(line));
    return lines.empty() ? 1 : 0;
}
