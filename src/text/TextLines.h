// Lines of a text held in memory, whatever its line ends: files made on DOS, old Mac OS and Unix machines are all
// met in the field, so CR, LF and CR LF each end one line.
#pragma once

#include <cstddef>
#include <string_view>

namespace zen {

// NextTextLine: the next line of text from pos on, without its line end.
//   text  the whole text
//   pos   where the line begins; moved past the line and its end
//   line  the line found
// Returns false once pos is at the end of the text (a last line without an end is still a line).
inline bool NextTextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  const std::size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) {
    line = text.substr(pos);
    pos = text.size();
    return true;
  }
  line = text.substr(pos, end - pos);
  pos = end + 1;
  if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  return true;
}

}  // namespace zen
