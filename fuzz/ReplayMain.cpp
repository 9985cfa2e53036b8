// The main of a fuzz target in an ordinary build: it runs the target once on
// every file of the directories (or the files) given, so the committed corpus
// is replayed as a test and every crash input found so far stays fixed.

#include "FuzzSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

int main(int Argc, char** Argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> Files;
  for (int I = 1; I < Argc; ++I) {
    const fs::path Path(Argv[I]);
    if (fs::is_directory(Path)) {
      for (const auto& Entry : fs::recursive_directory_iterator(Path))
        if (Entry.is_regular_file()) Files.push_back(Entry.path());
    } else if (fs::is_regular_file(Path)) {
      Files.push_back(Path);
    } else {
      std::fprintf(stderr, "no such file or directory: %s\n", Argv[I]);
      return 2;
    }
  }
  std::sort(Files.begin(), Files.end());
  if (Files.empty()) {
    std::fprintf(stderr, "no inputs to replay\n");
    return 2;
  }
  for (const auto& File : Files) {
    std::ifstream In(File, std::ios::binary);
    const std::vector<char> Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "%s\n", File.string().c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
  }
  std::fprintf(stderr, "replayed %zu inputs\n", Files.size());
  return 0;
}
