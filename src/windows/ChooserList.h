// What the two list choosers share, the element-set chooser (TfmSatMel) and the object chooser (TfmSelSat): the
// dialog's frame, the list of names in columns with the memo under it, how the list is filled and its keys.
#pragma once

#include <functional>
#include <vector>

#include "chart/Colours.h"
#include "orbits/SatelliteLists.h"

class QDialog;
class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace zen {

// SetUpChooserDialog: the dialog named name, of the fixed size width x height, on green.
void SetUpChooserDialog(QDialog* dialog, const char* name, int width, int height);

// MakeChooserList: the list "ListSat" of the chooser, its lines flowing top to bottom in columns at least
// columnWidth wide (rows of 16 pixels), in bold Courier New 9 on the background colour.
QListWidget* MakeChooserList(QWidget* parent, int columnWidth, TColor background);

// MakeChooserMemo: the read-only memo named name under the list, in bold Courier New 9, at most maxHeight high.
QPlainTextEdit* MakeChooserMemo(QWidget* parent, const char* name, int maxHeight);

// FillChooserList: the list made the lines' texts (no row-change signal while it is filled), its columns fitted
// to the longest, at least columnWidth.
void FillChooserList(QListWidget* list, const std::vector<ChooserLine>& lines, int columnWidth);

// InstallChooserListKeys: the list's keys, a typed name moving to the line it begins (ListLetterJump), Enter
// accepting, Esc or Q cancelling and Ctrl+S saving the dialog's picture (ChooserKeys, owned by the dialog).
void InstallChooserListKeys(QDialog* dialog, QListWidget* list, std::function<void()> accept,
                            std::function<void()> cancel, std::function<void()> picture);

}  // namespace zen
