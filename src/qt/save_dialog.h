#pragma once
// The save dialog on the toolkit: the request's title, filters, default
// extension and proposal, started in a folder the user can save in.

#include <QString>
#include <optional>
#include <string_view>

#include "seam/desktop.h"

namespace quenzar::qt {

// The folder the dialog opens in when the proposal carries none: the
// request's folder where it exists, else the user's documents folder, else
// the home folder.
QString saveDialogStartFolder(std::string_view gbkFolder);

// Modal to the active window; the keyboard focus goes back to the control
// that had it. Nothing when the user cancelled.
std::optional<ChosenFile> runSaveDialog(const SaveDialogRequest& request);

}  // namespace quenzar::qt
