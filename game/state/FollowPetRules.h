#pragma once
// Which bag pets follow the character: the follow list's rules over the record's bag entries,
// with no scene. The character shows the pets; these rules decide who is in the list.

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "BagItem.h"

namespace game {

struct BagData;

/// Outcome of a follow change, so a caller can tell a full list from a refused entry.
enum class FollowChange { Done, ListFull, AlreadyFollows, NotFollowing, NotAPet, UnknownRow };

/// The follow list of one character: shared bag entries in the order they were chosen.
class FollowPetRules {
public:
    using List = std::vector<std::shared_ptr<BagItem>>;
    /// Whether a pet row exists (the pet table's lookup).
    using RowExists = std::function<bool(int petConfigIdx)>;

    /// The formation's offsets in degrees for `count` followers: {0}, {−40, 40}, {−60, 0, 60};
    /// empty for any other count.
    static std::span<const float> FormationOffsets(size_t count);

    /// Every flagged pet of the bag, in bag order, up to `maxNum`; a flagged entry past the limit
    /// or with a missing row loses its flag (one log line each), so no flag is left that no
    /// follower backs. Returns whether any flag was cleared (the record changed).
    static bool CollectFromBag(BagData& bag, int maxNum, const RowExists& rowExists, List& out);

    /// Appends `item` and sets its flag, unless the list holds `maxNum` entries, the entry already
    /// follows (its bonus would count twice), is not a pet, or its row is missing (logged).
    static FollowChange Add(List& list, const std::shared_ptr<BagItem>& item, int maxNum, const RowExists& rowExists);

    /// Removes `item` and clears its flag; NotFollowing when it is not in the list.
    static FollowChange Remove(List& list, const std::shared_ptr<BagItem>& item);
};

}  // namespace game
