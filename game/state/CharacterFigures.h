#pragma once
// The character's figures in a loaded save, held to what play can produce. A damaged or edited
// save with a negative move speed, a jump force of 3e38 or no stamina at all would leave the
// character unable to reach the next checkpoint, with no way back for the player.

#include "CharacterData.h"

namespace game {

/// What play can make of the starting figures: they only grow, move speed up to `maxMoveSpeed`.
struct CharacterFigureLimits {
    float maxMoveSpeed = 15;
    /// Nothing raises the jump force today; a little room keeps a later jump bonus saved in it.
    float jumpForceFactor = 4;
    /// Stamina grows a fifth of a point per second of running: a million is decades of play.
    float maxEnergyCeiling = 1e6f;
};

/// Puts every figure of `loaded` outside its range back to `start`'s value, with one warning line
/// each naming the field, the value and the range. Returns how many were mended.
int MendCharacterFigures(CharacterData& loaded, const CharacterData& start, const CharacterFigureLimits& limits);

}  // namespace game
