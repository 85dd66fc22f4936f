#include "generator/replace_way.h"

namespace belmira {

ReplaceWay ChooseWay(bool targetExists, Obstacle obstacle)
{
    switch (obstacle) {
    case Obstacle::None:
        return ReplaceWay::Replace;
    case Obstacle::Failure:
        return ReplaceWay::Refuse;
    case Obstacle::NotAFile:
    case Obstacle::OtherNames:
    case Obstacle::Traits:
    case Obstacle::FolderRefuses:
        break;
    }
    return targetExists ? ReplaceWay::WriteInPlace : ReplaceWay::Refuse;
}

} // namespace belmira
