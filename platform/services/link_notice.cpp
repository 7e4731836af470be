/*
 * Puts up the strip saying that a link could not be opened; another call while one shows replaces
 * it and starts its time afresh.
 */
#include "platform/services/link_notice.h"

#include "platform/engine/engine.h"
#include "platform/ui/strings.h"

namespace mm {

namespace {
const TextKey kCannotOpen{"notice.link_cannot_open"};
const NoticeLook kLook{"LinkNotice", "Strip", 30001, {760, 64}, 48, {0.1f, 0.1f, 0.14f, 0.92f}, {740, 56}, 28};
}  // namespace

void LinkNotice::Show() { Build(kLook, kCannotOpen.key(), FindComponent<LinkNotice>()).AddComponent<LinkNotice>(); }

MM_REGISTER(LinkNotice) {}

}  // namespace mm
