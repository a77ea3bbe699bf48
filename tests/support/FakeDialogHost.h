// A DialogHost that answers from scripts and records what it was asked, for the choosing procedures' tests.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "orbits/ElementSet.h"
#include "shell/DialogHost.h"

namespace zen::test {

class FakeDialogHost : public DialogHost {
 public:
  std::deque<FileChooserResult> fileAnswers;
  std::deque<FolderChooserResult> folderAnswers;
  std::deque<ListChooserResult> listAnswers;
  std::deque<ElementSetChoice> elementAnswers;

  std::vector<FileChooserRequest> fileRequests;
  std::vector<FolderChooserRequest> folderRequests;
  std::vector<ListChooserRequest> listRequests;
  std::vector<std::string> messages;
  int elementChooserShown = 0;

  FileChooserResult ShowFileChooser(const FileChooserRequest& request) override {
    fileRequests.push_back(request);
    return Next(fileAnswers);
  }
  FolderChooserResult ShowFolderChooser(const FolderChooserRequest& request) override {
    folderRequests.push_back(request);
    return Next(folderAnswers);
  }
  ListChooserResult ShowListChooser(const ListChooserRequest& request) override {
    listRequests.push_back(request);
    return Next(listAnswers);
  }
  ElementSetChoice ShowElementSetChooser(ElementListState&) override {
    ++elementChooserShown;
    return Next(elementAnswers);
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

 private:
  // An exhausted script answers as a cancelled dialog.
  template <typename T>
  static T Next(std::deque<T>& answers) {
    if (answers.empty()) return T{};
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace zen::test
