// Replays a seed corpus without the fuzzer: every file of the folders (or
// the files) named on the command line goes once through the target, in
// name order. An empty corpus fails, so a lost folder cannot pass unseen.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione);

int main(int argc, char **argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> file;
    for (int i = 1; i < argc; ++i) {
        if (fs::is_directory(argv[i])) {
            for (const fs::directory_entry &e : fs::directory_iterator(argv[i]))
                if (e.is_regular_file())
                    file.push_back(e.path());
        } else {
            file.emplace_back(argv[i]);
        }
    }
    std::sort(file.begin(), file.end());
    for (const fs::path &p : file) {
        std::ifstream in(p, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", p.c_str());
            return 1;
        }
        const std::vector<char> dati{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::fprintf(stderr, "%s\n", p.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(dati.data()), dati.size());
    }
    std::printf("%zu inputs replayed\n", file.size());
    return file.empty() ? 1 : 0;
}
