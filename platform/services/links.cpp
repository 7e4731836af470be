/*
 * Traces each request to open a link, then passes it to the one installed opener and shows a
 * notice when that returns false.
 */
#include "platform/services/links.h"

#include "platform/core/process_state.h"
#include "platform/core/trace.h"
#include "platform/services/link_notice.h"

namespace mm {

namespace {
Links::Opener& Current() {
  static Links::Opener opener;
  return opener;
}
// A reset drops the opener and whatever it captured.
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { Current() = nullptr; });
}  // namespace

void Links::Open(const std::string& url) {
  Trace::Emit("ad_call", {{"call", "open_link"}, {"url", url}});
  if (Current() && !Current()(url)) LinkNotice::Show();
}

void Links::SetOpener(Opener opener) { Current() = std::move(opener); }

}  // namespace mm
