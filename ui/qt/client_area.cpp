#include "client_area.h"

#include <QAccessibleWidget>

#include "model/spoken.h"
#include "qt/fonts.h"

namespace pelk {
namespace {

QAccessibleInterface* AccessibleOf(QAccessible::Id id) {
  return id ? QAccessible::accessibleInterface(id) : nullptr;
}

// A spoken copy of one result: no widget of its own, it stands where X is
// shown and has X's text as its name. Its role is one that screen readers
// do not name aloud, so that only the result is heard.
class SpokenCopy final : public QAccessibleInterface {
 public:
  explicit SpokenCopy(ClientArea* area) : area_(area) {}

  void SetText(const QString& text) { text_ = text; }

  bool isValid() const override { return !area_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return area_ ? area_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return area_ ? QAccessible::queryAccessibleInterface(area_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? text_ : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return area_ ? area_->ResultRect() : QRect(); }
  QAccessible::Role role() const override { return QAccessible::Client; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.focusable = true;
    state.focused = area_ && area_->hasFocus() && area_->AnnouncedResult() == this;
    return state;
  }

 private:
  QPointer<ClientArea> area_;
  QString text_;
};

// The area as assistive technology sees it: a pane named by the result X
// shows and described by the model's words for X, whose last child is the
// result last announced. A pane rather than a label: screen readers drop
// what happens to labels.
class ClientAreaAccessible final : public QAccessibleWidget {
 public:
  explicit ClientAreaAccessible(ClientArea* area) : QAccessibleWidget(area, QAccessible::Pane) {}

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        return Area()->ResultText();
      case QAccessible::Description:
        return FromUtf8(model::SpeechOf(model::Display::X).description.text);
      default:
        return QAccessibleWidget::text(kind);
    }
  }
  int childCount() const override {
    return QAccessibleWidget::childCount() + (Area()->AnnouncedResult() ? 1 : 0);
  }
  QAccessibleInterface* child(int index) const override {
    const int controls = QAccessibleWidget::childCount();
    return index == controls ? Area()->AnnouncedResult() : QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child != nullptr && child == Area()->AnnouncedResult()) {
      return QAccessibleWidget::childCount();
    }
    return QAccessibleWidget::indexOfChild(child);
  }

 private:
  const ClientArea* Area() const { return static_cast<const ClientArea*>(widget()); }
};

QAccessibleInterface* ClientAreaFactory(const QString& key, QObject* object) {
  if (key == QLatin1String(ClientArea::staticMetaObject.className())) {
    return new ClientAreaAccessible(static_cast<ClientArea*>(object));
  }
  return nullptr;
}

}  // namespace

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(ClientAreaFactory);
    return true;
  }();
  (void)installed;
  setFocusPolicy(Qt::StrongFocus);
  for (QAccessible::Id& copy : copies_) {
    copy = QAccessible::registerAccessibleInterface(new SpokenCopy(this));
  }
}

ClientArea::~ClientArea() {
  for (const QAccessible::Id copy : copies_) QAccessible::deleteAccessibleInterface(copy);
}

QRect ClientArea::ResultRect() const {
  if (!result_) return {};
  return QRect(result_->mapToGlobal(QPoint(0, 0)), result_->size());
}

QAccessibleInterface* ClientArea::AnnouncedResult() const {
  return current_ < 0 ? nullptr : AccessibleOf(copies_[static_cast<std::size_t>(current_)]);
}

void ClientArea::AnnounceResult(const QString& text) {
  current_ = current_ == 0 ? 1 : 0;
  static_cast<SpokenCopy*>(AnnouncedResult())->SetText(text);
  QAccessibleEvent event(AnnouncedResult(), QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

}  // namespace pelk
