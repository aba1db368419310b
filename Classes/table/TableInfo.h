#pragma once

#include <string>

#include "engine/core/Geometry.h"

enum class TableType { Pool = 0, Snooker = 1 };

/// One look of the table. The rectangles are points of the picture, from its bottom-left corner.
struct TableInfo {
    std::string name;
    std::string fileName;
    TableType type = TableType::Pool;
    engine::Rect playRect;   ///< The cloth inside the cushions.
    engine::Rect frameRect;  ///< The table without the picture's margin.
};
