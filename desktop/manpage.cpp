// Writes the man page: the template with its options line replaced by the option table.
//   soshojin_manpage TEMPLATE OUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "app/options.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soshojin_manpage TEMPLATE OUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The newline is part of the marker and binary mode keeps line ends, so a marker before CR LF is
  // not found.
  const std::string marker = "@SOSHOJIN_OPTIONS@\n";
  const size_t at = text.find(marker);
  // Buffer iterators set no stream flags at end of file, so !in means the open failed.
  if (!in || at == std::string::npos) {
    std::fprintf(stderr, "soshojin_manpage: cannot read '%s' or it has no %s line\n", argv[1], "@SOSHOJIN_OPTIONS@");
    return 1;
  }
  text.replace(at, marker.size(), OptionsManSection());
  std::ofstream out(argv[2], std::ios::binary);
  out << text;
  // Flushing here shows write errors that the destructor would swallow; a failed open also ends
  // here.
  if (!out.flush()) {
    std::fprintf(stderr, "soshojin_manpage: cannot write '%s'\n", argv[2]);
    return 1;
  }
  return 0;
}
