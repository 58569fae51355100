#pragma once
// Debian's tinygltf, set up once for the engine: no image decoding or writing inside it
// (the render system loads textures itself) and no reading of image files.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
