#pragma once
// The render headers the UI uses, included in one place.

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/Utf8.h"
