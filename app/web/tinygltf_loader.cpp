// The glTF loader for the browser build: Debian's tiny_gltf.h compiled here, where the desktop
// links Debian's libtinygltf. Its pictures are read with the stb_image the engine already has
// (platform/render/Texture.cpp); it writes none.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <stb_image.h>
#include <tiny_gltf.h>
