#pragma once

#include <QColor>

// The one palette of the game's art: a snowy town at dusk, warm roofs and lights, cool shadows.
// Pure white (255,255,255) is see-through in the game's pictures, so no opaque colour here is it.
namespace Palette {

inline const QColor kSnow{232, 239, 247};
inline const QColor kSnowShade{208, 221, 238};
inline const QColor kSnowDeep{184, 201, 224};
inline const QColor kSnowLight{250, 250, 252};
inline const QColor kShadow{120, 140, 176};  // used with alpha for cast shadows

inline const QColor kRoad{128, 137, 153};
inline const QColor kRoadTrack{114, 122, 138};
inline const QColor kKerb{196, 206, 221};
inline const QColor kKerbEdge{98, 106, 122};
inline const QColor kLaneMark{238, 204, 104};

inline const QColor kPine{30, 96, 72};
inline const QColor kPineDark{18, 66, 52};
inline const QColor kPineLight{58, 132, 92};
inline const QColor kBark{112, 76, 52};

inline const QColor kGold{236, 190, 72};
inline const QColor kGoldDark{176, 120, 32};
inline const QColor kRed{200, 44, 52};
inline const QColor kRedDark{136, 24, 34};
inline const QColor kGreen{40, 136, 72};
inline const QColor kGreenDark{22, 88, 46};
inline const QColor kBlue{52, 90, 168};
inline const QColor kBlueDark{28, 52, 112};
inline const QColor kNight{14, 22, 54};
inline const QColor kNightHigh{54, 62, 124};
inline const QColor kWindowLight{255, 212, 112};
inline const QColor kInk{40, 44, 58};
inline const QColor kGrey{132, 138, 150};

}  // namespace Palette
