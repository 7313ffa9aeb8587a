#include "unitVersion.h"

#include "failure_guard.h"

namespace pelk::model {

TfrmVersion::TfrmVersion(TShell& shell, std::string_view homePageAddress)
    : shell_(shell), homePageAddress_(homePageAddress) {}

int TfrmVersion::ShowModal() {
  const bool centre = !shownBefore_;
  shownBefore_ = true;
  modalResult_ = 0;
  shell_.ShowVersionDialog(centre);
  return modalResult_;
}

void TfrmVersion::OkClicked() {
  RunGuarded(shell_, [this] { btnOkClick(); });
}

void TfrmVersion::LinkClicked() {
  RunGuarded(shell_, [this] { StaticText1Click(); });
}

void TfrmVersion::CloseRequested() {
  RunGuarded(shell_, [this] { Close(mrCancel); });
}

bool TfrmVersion::SwallowsKey(DialogKey key) const { return key == DialogKey::Escape; }

void TfrmVersion::btnOkClick() { Close(mrOk); }

void TfrmVersion::StaticText1Click() {
  // Any other scheme could start a local program or open a local file.
  if (IsWebAddress(homePageAddress_)) shell_.OpenAddress(homePageAddress_);
  shell_.ProcessMessages();
}

void TfrmVersion::Close(int result) {
  modalResult_ = result;
  shell_.EndVersionDialog();
}

}  // namespace pelk::model
