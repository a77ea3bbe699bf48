// Help pages: every line of the memo is two blanks and at most 255 characters of the file.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "shell/HelpPages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zen;
  const std::string path = fuzz::WriteScratch("HelZen11.txt", fuzz::Bytes(data, size));
  for (const std::string& line : ReadHelpPage(path))
    if (line.size() > 2 + 255 || line.rfind("  ", 0) != 0) std::abort();
  return 0;
}
