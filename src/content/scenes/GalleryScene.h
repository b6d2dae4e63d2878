#pragma once

namespace content {

// Builds the "Gallery" scene: every generated picture and sound, for looking and listening.
void buildGallery();

}  // namespace content
