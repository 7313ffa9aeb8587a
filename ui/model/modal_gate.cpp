#include "modal_gate.h"

namespace pelk::model {
namespace {

// Counts one modal window for as long as it is shown, also when its
// showing ends in a failure.
class ModalShowing {
 public:
  explicit ModalShowing(int& depth) : depth_(depth) { ++depth_; }
  ~ModalShowing() { --depth_; }
  ModalShowing(const ModalShowing&) = delete;
  ModalShowing& operator=(const ModalShowing&) = delete;

 private:
  int& depth_;
};

}  // namespace

void ModalGate::ShowErrorBox(std::string_view title, std::string_view text) {
  const ModalShowing showing(modalDepth_);
  shell_.ShowErrorBox(title, text);
}

void ModalGate::ShowVersionDialog(bool centre) {
  const ModalShowing showing(modalDepth_);
  shell_.ShowVersionDialog(centre);
}

}  // namespace pelk::model
