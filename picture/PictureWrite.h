#pragma once

namespace orvane {

// What making the picture file current took.
enum class PictureWrite {
    None,    // it was current: nothing written
    Rows,    // the rows of newly lived days rewritten in place
    Whole,   // written whole through the staging file
    Failed,  // it could not be made current; the previous file stays whole
};

}  // namespace orvane
