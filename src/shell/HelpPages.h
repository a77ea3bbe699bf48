// The help pages: numbered text files HelZen<page>.txt in the start folder, one run of pages per view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zen {

// First pages of the runs: the sky over the site, the globe, the view from a satellite.
inline constexpr std::uint8_t kHelpFirstPageSky = 11;
inline constexpr std::uint8_t kHelpFirstPageGlobe = 21;
inline constexpr std::uint8_t kHelpFirstPageLook = 31;

struct HelpPageState {
  std::uint8_t firstPage = kHelpFirstPageSky;    // first page of the current view's run
  std::uint8_t currentPage = kHelpFirstPageSky;  // page shown
};

// The run of pages of a view: 11 for 'S', 21 for 'W', 31 for 'L'.
std::uint8_t FirstHelpPage(char viewState);

// Sets both pages to the first page of the view's run (on entering a view and at start-up).
void SetHelpPages(HelpPageState& state, char viewState);

// The file of a page: startFolder + "/HelZen" + page in decimal + ".txt" (empty startFolder: the current folder).
std::string HelpPageFileName(const std::string& startFolder, int page);

// The folder the pages are read from: startFolder when it holds the first page of the sky run, else the first data
// folder (DataSearchFolders) that does, else startFolder (the window then names the missing page).
std::string HelpPagesFolder(const std::string& startFolder);

// ChooseHelpFile: the file of the current page; when it does not exist the current page falls back to the run's
// first page and that page's file is returned.
std::string ChooseHelpFile(HelpPageState& state, const std::string& startFolder);

// "<<": one page back while above page 1, then the file is chosen. ">>": one page forward (past the last file of
// the run ChooseHelpFile returns to the first page; page 255 does not wrap). Both return the file to show.
std::string HelpPageBefore(HelpPageState& state, const std::string& startFolder);
std::string HelpPageNext(HelpPageState& state, const std::string& startFolder);

// The memo lines of a page file: each line (Windows-1251, cut to 255 characters, a final carriage return dropped)
// preceded by two blanks. A file that cannot be read gives one line saying which file is missing.
std::vector<std::string> ReadHelpPage(const std::string& path);

}  // namespace zen

namespace zen {

struct HelpWindowPlace {
  int left = 0, top = 0, width = 0, height = 0;
};

// HelpWindowGeometry: the help window along the right edge of the screen over its whole height.
//   width                     the width asked for, pixels
//   screenWidth, screenHeight the screen's size
// The width is held within [350, screenWidth]; the height is screenHeight - 50; the left edge is
// screenWidth - width - 10, and when that is below 10 it is 10 with the width screenWidth - 20; the top is 10.
HelpWindowPlace HelpWindowGeometry(int width, int screenWidth, int screenHeight);

}  // namespace zen
