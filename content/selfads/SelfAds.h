#pragma once

namespace content {

// Everything self-promotion shows: its templates and pictures (the local catalogue itself is the
// text resource "SelfAds/SelfAds" in the content folder).
void RegisterSelfAds();

}  // namespace content
