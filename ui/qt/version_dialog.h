#pragma once

#include <QDialog>

#include "model/unitVersion.h"

class QLabel;
class QPushButton;

namespace pelk {

// The version dialog on Qt Widgets: it draws the window model's dialog
// layout, hands its clicks, keys and close box to the model's TfrmVersion,
// and runs the modal showing the model asks for. One object for the life
// of the program, hidden between showings.
class VersionDialog : public QDialog {
  Q_OBJECT

 public:
  VersionDialog(model::TfrmVersion& form, QWidget* parent);

  model::TfrmVersion& Form() { return form_; }
  // Shows the dialog modally with the focus on OK, centred first when
  // asked, and returns when the model has ended the showing.
  void ShowModal(bool centre);

  QLabel* Image1 = nullptr;
  QLabel* lblMain = nullptr;
  QLabel* lblVer = nullptr;
  QLabel* lblCopy = nullptr;
  QLabel* StaticText1 = nullptr;
  QPushButton* btnOk = nullptr;

  static constexpr int kClientWidth = model::kVersionClientWidth;
  static constexpr int kClientHeight = model::kVersionClientHeight;

 public slots:
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  model::TfrmVersion& form_;
  bool linkPressed_ = false;
};

}  // namespace pelk
