#pragma once

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <array>

namespace pelk {

// The main window's client area, and the one place in the window that
// holds the keyboard focus: no control can take it, so a screen reader's
// focus rests here. It draws nothing of its own.
//
// A result is announced as a spoken copy of X's text that becomes the
// area's active descendant: screen readers present the new active
// descendant of the object with the focus, as they do a list's current
// item, while the focus itself stays where it is. Two copies take turns,
// so that each result is a new object to the screen reader.
class ClientArea : public QWidget {
  Q_OBJECT

 public:
  explicit ClientArea(QWidget* parent);
  ~ClientArea() override;

  // The display that shows X, whose text is the area's accessible name and
  // whose place the spoken copies take.
  void SetResultDisplay(QLabel* display) { result_ = display; }
  QString ResultText() const { return result_ ? result_->text() : QString(); }
  QRect ResultRect() const;

  // Makes a new spoken copy of `text` the area's active descendant.
  void AnnounceResult(const QString& text);
  // The copy last announced, if any: the area's last accessible child.
  QAccessibleInterface* AnnouncedResult() const;

 private:
  QPointer<QLabel> result_;
  std::array<QAccessible::Id, 2> copies_{};
  int current_ = -1;
};

}  // namespace pelk
