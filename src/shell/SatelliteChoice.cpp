#include "shell/SatelliteChoice.h"

#include "orbits/ElementReaders.h"
#include "shell/FileChoice.h"
#include "shell/Session.h"

namespace zen {

std::optional<TElementSet> ChooseSatellite(DialogHost& host, Session& session, ElementListState& elements) {
  while (true) {
    const ElementSetChoice choice = host.ShowElementSetChooser(elements);
    if (choice.chosen && choice.number >= 1 && choice.number <= elements.ElementCount)
      return elements.ElementList[static_cast<std::size_t>(choice.number - 1)];
    if (choice.wantUpdate) {
      const std::optional<std::string> updated = host.ShowElementUpdate(elements.ElementFileName);
      if (updated) {
        const std::string message = ReadElementFile(elements, *updated, DetectElementFormat(*updated));
        if (!message.empty()) host.ShowMessage(message);
      }
      continue;
    }
    if (!choice.wantFolder) return std::nullopt;
    const FileChooserResult file = ChooseElementFile(host, session);
    if (!file.accepted || file.chosenFile.empty()) return std::nullopt;
    const char kind = DetectElementFormat(file.chosenFile);
    if (kind == 'Z') {
      host.ShowMessage(NoElementsMessage(file.chosenFile));
    } else if (kind != 'R') {
      elements.ElementFileName = file.chosenFile;
      const std::string message = ReadElementFile(elements, file.chosenFile, kind);
      if (!message.empty()) host.ShowMessage(message);
    }
  }
}

}  // namespace zen
