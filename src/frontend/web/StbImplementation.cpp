// The browser build compiles stb's picture reader here; on the desktop
// Debian's libstb holds it.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
