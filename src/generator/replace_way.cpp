/*
 * Turns whether the target exists and what stands in its way into a save way: no obstacle
 * replaces, a missing target refuses, and otherwise the obstacle alone decides.
 */
#include "generator/replace_way.h"

namespace belmira {

ReplaceWay ChooseWay(bool targetExists, Obstacle obstacle)
{
    if (obstacle == Obstacle::None) {
        return ReplaceWay::Replace;
    }
    if (!targetExists) {
        return ReplaceWay::Refuse;
    }
    switch (obstacle) {
    case Obstacle::NotAFile:
    case Obstacle::OtherNames:
    case Obstacle::Traits:
    case Obstacle::FolderRefuses:
    case Obstacle::MountPoint:
        return ReplaceWay::WriteInPlace;
    case Obstacle::CopyRefused:
        return ReplaceWay::WriteInPlaceWithoutCopy;
    case Obstacle::None:
    // Refusing here leaves the old list whole.
    case Obstacle::NoRoomForCopy:
    case Obstacle::Failure:
        break;
    }
    return ReplaceWay::Refuse;
}

} // namespace belmira
