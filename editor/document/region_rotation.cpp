/*
 * Rotates a rectangle of pixels by computing one destination per source pixel and then moving the
 * pixels of each frame through that table. RotationMapping reduces the angle to at most 45
 * degrees, picks as many grid cells as there are pixels, deals them out to source rows and
 * columns, and undoes the reduction. RotateRegion turns the resulting offsets into canvas
 * positions, marks those off the canvas, and reuses the same tables and save buffer for every
 * frame in the range.
 */
#include "region_rotation.h"

#include "descending_order.h"
#include "error_codes.h"
#include "frame_access.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace kv {
namespace {

double Truncate(double value) {
    return std::trunc(value);
}

// The shift s that brings low + high + 2s to 0 or 1.
int32_t CentringShift(int32_t lowPlusHigh) {
    int32_t twice = 1 - lowPlusHigh;
    // Integer division rounds towards zero, so the negative branch rounds away from it instead.
    // For a sum of 4, twice is -3 and the shift -2, which brings the sum to 0; a shift of -1 would
    // leave it at 2.
    return twice >= 0 ? twice / 2 : -((-twice + 1) / 2);
}

// Accepts null for tables whose allocation failed, since free ignores null.
void FreeTables(uint8_t* save, int32_t* destX, int32_t* destY) {
    std::free(save);
    std::free(destX);
    std::free(destY);
}

} // namespace

// Sorts a copy of the keys into a list of positions, then rebuilds the entries in that order. The
// input is overwritten only at the end, so it is unchanged if a vector throws std::bad_alloc,
// which RotationMapping catches.
void SortByKeyDescending(SortEntry* entries, int count) {
    if (count < 2) {
        return;
    }
    std::vector<double> keys(size_t(count), 0.0);
    for (int i = 0; i < count; ++i) {
        keys[size_t(i)] = entries[i].key;
    }
    std::vector<int> order(static_cast<size_t>(count));
    OrderByDescending(keys.data(), count, order.data());
    std::vector<SortEntry> sorted;
    sorted.reserve(size_t(count));
    for (int position : order) {
        sorted.push_back(entries[position]);
    }
    std::copy(sorted.begin(), sorted.end(), entries);
}

// Needs a positive width and height and an arm other than (0, 0), because it divides by the arm's
// length and reads the first table entry. RotateRegion checks all of this before calling.
ErrorCode RotationMapping(int width, int height, int32_t armX, int32_t armY, int32_t* destX,
                          int32_t* destY) {
    try {
        const double length = std::sqrt(double(armX) * armX + double(armY) * armY);
        const double c = armX / length;
        const double s = armY / length;

        // Reduce to an angle between 0 and 90 degrees (quadrant), then to one
        // between 0 and 45 (octant), and undo both on the result.
        double a, b;
        int quadrant;
        // Arms along an axis fall to the later branches: (1, 0) is quadrant 2 with a = 0 and b =
        // 1, and (0, 1) is quadrant 3 with a = 1 and b = 0.
        if (c > 0 && s > 0) {
            a = c, b = s, quadrant = 1;
        } else if (c > 0) {
            a = -s, b = c, quadrant = 2;
        } else if (s > 0) {
            a = s, b = -c, quadrant = 3;
        } else {
            a = -c, b = -s, quadrant = 4;
        }
        // After the swap a is at least b and neither is negative; the steps below that pick the
        // lowest and leftmost corners rely on this.
        const bool octant = a < b;
        if (octant) {
            std::swap(a, b);
        }

        const size_t count = size_t(width) * size_t(height);
        std::vector<double> turnedX(count), turnedY(count);
        for (int i = 0; i < height; ++i) {
            for (int j = 0; j < width; ++j) {
                // Pixel centres relative to the rectangle's centre: a width of 4 gives -1.5, -0.5,
                // 0.5 and 1.5, a width of 3 gives -1, 0 and 1.
                double x = j + 0.5 - 0.5 * width;
                double y = i + 0.5 - 0.5 * height;
                size_t k = size_t(i) * size_t(width) + size_t(j);
                turnedX[k] = a * x - b * y;
                turnedY[k] = b * x + a * y;
            }
        }
        // Align the rotated centres with the pixel grid.
        const size_t lastRow = size_t(height - 1) * size_t(width);
        // Entry 0 is the lowest turned centre and the start of the last row the leftmost. Unturned
        // and 4 wide, the leftmost is -1.5; truncating -2.499 gives -2, so dx is -0.5 and the
        // centres become -2 to 1.
        const double dy = Truncate(turnedY[0] - 0.999) - turnedY[0];
        const double dx = Truncate(turnedX[lastRow] - 0.999) - turnedX[lastRow];
        for (size_t k = 0; k < count; ++k) {
            turnedX[k] += dx;
            turnedY[k] += dy;
        }

        // Destination grid: the rotated corners plus a margin of 3 cells. The
        // offset r keeps the truncated values positive so truncation floors.
        const double r = Truncate(4 * (1 + length));
        const size_t corners[4] = {0, size_t(width - 1), lastRow + size_t(width - 1), lastRow};
        double yHigh = turnedY[0] + 3 + r, yLow = turnedY[0] - 3 + r;
        double xLow = Truncate(turnedX[0] - 3 + r), xHigh = Truncate(turnedX[0] + 3 + r);
        for (size_t k : corners) {
            yHigh = std::max(yHigh, turnedY[k] + 3 + r);
            yLow = std::min(yLow, turnedY[k] - 3 + r);
            xLow = std::min(xLow, Truncate(turnedX[k] - 3 + r));
            xHigh = std::max(xHigh, Truncate(turnedX[k] + 3 + r));
        }
        const int64_t gridTop = int64_t(Truncate(yHigh) - r);
        const int64_t gridBottom = int64_t(Truncate(yLow) - r);
        const int64_t gridLeft = int64_t(xLow - r);
        const int64_t gridRight = int64_t(xHigh - r);
        // Both ends count. An unturned 4 x 4 region has centres from -2 to 1, so the grid runs
        // from -5 to 4: 10 columns and 10 rows, 100 candidates for 16 pixels.
        const int64_t columns = gridRight - gridLeft + 1;
        const int64_t rows = gridTop - gridBottom + 1;

        // How deep each cell lies inside the unrotated rectangle, measured
        // from the rectangle's real centre (dx, dy) to its real edges. Taking
        // the depth about cell (0, 0) with halved sizes rounded down, as the
        // first version did, makes the cells at both ends of an even-sized
        // row equally deep, and rows then chose different ends: even an
        // unturned 4 x 4 region came out sheared.
        const double halfWidth = 0.5 * width;
        const double halfHeight = 0.5 * height;
        // These two turn a cell back by the same angle, giving its position along the rectangle's
        // own width (u) and height (v).
        auto unrotatedU = [a, b, dx, dy](int32_t x, int32_t y) {
            return a * (x - dx) + b * (y - dy);
        };
        auto unrotatedV = [a, b, dx, dy](int32_t x, int32_t y) {
            return -b * (x - dx) + a * (y - dy);
        };
        std::vector<SortEntry> cells(size_t(rows * columns));
        for (int64_t row = 0; row < rows; ++row) {
            for (int64_t column = 0; column < columns; ++column) {
                int32_t x = int32_t(gridLeft + column);
                int32_t y = int32_t(gridBottom + row);
                // The distance to the nearest edge, negative outside. In the unturned 4 x 4 case
                // dx is -0.5, so column -2 has u = -1.5 and lies 0.5 inside, while columns -3 and
                // 2 lie 0.5 outside; exactly columns -2 to 1 remain.
                double depth = std::min(halfWidth - std::fabs(unrotatedU(x, y)),
                                        halfHeight - std::fabs(unrotatedV(x, y)));
                // The entry holds y in first and x in second, so later calls pass second before
                // first.
                cells[size_t(row * columns + column)] = SortEntry{depth, y, x};
            }
        }
        SortByKeyDescending(cells.data(), int(cells.size()));
        if (cells.size() < count) {
            return kErrMemory; // cannot happen: the grid covers the rotated rectangle
        }
        // Keeps the deepest cells, one for each source pixel. Each grid cell occurs once in the
        // list, so no two pixels can share a destination.
        cells.resize(count);

        // Deal the kept cells to source rows by ascending v, then order each
        // row by ascending u.
        for (SortEntry& cell : cells) {
            // The sort is descending, so negating v brings the lowest cells first, matching source
            // row 0 at the bottom.
            cell.key = -unrotatedV(cell.second, cell.first);
        }
        SortByKeyDescending(cells.data(), int(count));
        // Larger than any difference in u across the grid, so the source row decides first and u
        // only orders cells within a row. With a weight of 100, row 0 has keys near 0 and row 1
        // keys near -100.
        const double rowWeight = double(columns) * double(rows);
        for (size_t p = 0; p < count; ++p) {
            double sourceRow = double(p / size_t(width));
            cells[p].key = -(sourceRow * rowWeight) - unrotatedU(cells[p].second, cells[p].first);
        }
        SortByKeyDescending(cells.data(), int(count));
        // Nothing is allocated from here on, so running out of memory leaves the caller's tables
        // untouched.
        for (size_t k = 0; k < count; ++k) {
            destX[k] = cells[k].second;
            destY[k] = cells[k].first;
        }

        if (octant) {
            // Undoes the octant swap by mirroring the source rows and then exchanging x and y.
            // With an odd height the middle row stays in place.
            for (int i = 0; i < height / 2; ++i) {
                int32_t* rowX = destX + size_t(i) * size_t(width);
                int32_t* rowY = destY + size_t(i) * size_t(width);
                int32_t* mirrorX = destX + size_t(height - 1 - i) * size_t(width);
                int32_t* mirrorY = destY + size_t(height - 1 - i) * size_t(width);
                std::swap_ranges(rowX, rowX + width, mirrorX);
                std::swap_ranges(rowY, rowY + width, mirrorY);
            }
            for (size_t k = 0; k < count; ++k) {
                std::swap(destX[k], destY[k]);
            }
        }
        for (size_t k = 0; k < count; ++k) {
            int32_t x = destX[k], y = destY[k];
            // Turns the result by the quarter turns taken out above; in quadrant 3, for instance,
            // offset (2, 1) becomes (-1, 2).
            switch (quadrant) {
            case 2:
                destX[k] = y, destY[k] = -x;
                break;
            case 3:
                destX[k] = -y, destY[k] = x;
                break;
            case 4:
                destX[k] = -x, destY[k] = -y;
                break;
            default:
                break;
            }
        }

        // Place the result on the pivot: the destination's extent is centred
        // on cell 0, or half a cell above or to the right of it when the
        // extent is even.
        int32_t lowX = destX[0], highX = destX[0], lowY = destY[0], highY = destY[0];
        for (size_t k = 1; k < count; ++k) {
            lowX = std::min(lowX, destX[k]);
            highX = std::max(highX, destX[k]);
            lowY = std::min(lowY, destY[k]);
            highY = std::max(highY, destY[k]);
        }
        // Columns -2 to 1 add up to -1 and are shifted by 1 to run from -1 to 2; columns -1 to 1
        // add up to 0 and stay.
        const int32_t shiftX = CentringShift(lowX + highX);
        const int32_t shiftY = CentringShift(lowY + highY);
        for (size_t k = 0; k < count; ++k) {
            destX[k] += shiftX;
            destY[k] += shiftY;
        }
        return kErrNone;
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
}

// Saves and clears the whole rectangle before writing anything, because source and destination
// usually overlap. Destinations are not checked against the canvas here: the caller must have set
// destX negative for those outside.
void MoveRegionPixels(const GifDocument* doc, ImageBlock* image, const int32_t* destX,
                      const int32_t* destY, uint8_t* save, int32_t x0, int32_t y0, int32_t width,
                      int32_t height) {
    const int64_t canvasWidth = doc->canvasWidth;
    const int64_t canvasHeight = doc->canvasHeight;
    const FrameWriter frame = WriteFrame(*image);
    if (!frame.Present()) {
        return;
    }
    for (int32_t i = 0; i < height; ++i) {
        int64_t row = int64_t(y0) + i;
        for (int32_t j = 0; j < width; ++j) {
            int64_t column = int64_t(x0) + j;
            uint8_t& saved = save[size_t(i) * size_t(width) + size_t(j)];
            // The buffer still holds the previous frame's pixels, so source positions off the
            // canvas must be reset; they arrive at their destination as index 0.
            saved = 0;
            if (row >= 0 && row < canvasHeight && column >= 0 && column < canvasWidth) {
                uint8_t& pixel = frame.Pixels()[size_t(row * canvasWidth + column)];
                saved = pixel;
                pixel = 0;
            }
        }
    }
    const size_t count = size_t(width) * size_t(height);
    for (size_t k = 0; k < count; ++k) {
        if (destX[k] >= 0) {
            frame.Pixels()[size_t(destY[k] * canvasWidth + destX[k])] = save[k];
        }
    }
}

// The mapping is worked out once, before any frame is touched, so a failure there leaves every
// frame as it was.
ErrorCode RotateRegion(GifDocument* doc, ImageBlock* currentImage, uint8_t range,
                       PixelRect rectangle, PixelPoint pivot, PixelPoint arm) {
    const int64_t x0 = rectangle.left, width = rectangle.width;
    const int64_t y0 = rectangle.bottom, height = rectangle.height;
    if (doc == nullptr || width <= 0 || height <= 0 || (arm.x == 0 && arm.y == 0)) {
        return kErrNone;
    }

    const size_t count = size_t(width) * size_t(height);
    auto* save = static_cast<uint8_t*>(std::calloc(count, 1));
    auto* destX = static_cast<int32_t*>(std::calloc(count, sizeof(int32_t)));
    auto* destY = static_cast<int32_t*>(std::calloc(count, sizeof(int32_t)));
    if (save == nullptr || destX == nullptr || destY == nullptr ||
        RotationMapping(int(width), int(height), int32_t(arm.x), int32_t(arm.y), destX, destY) !=
            0) {
        FreeTables(save, destX, destY);
        return kErrMemory;
    }
    for (size_t k = 0; k < count; ++k) {
        // Offsets become canvas positions: with the pivot at column 10, offsets -1 to 2 land on
        // columns 9 to 12, and on a canvas 12 wide the last is dropped. From here on a negative
        // destX means dropped, no longer an offset to the left.
        int64_t x = int64_t(destX[k]) + pivot.x;
        int64_t y = int64_t(destY[k]) + pivot.y;
        if (x < 0 || x >= int64_t(doc->canvasWidth) || y < 0 || y >= int64_t(doc->canvasHeight)) {
            destX[k] = -1; // lands outside the canvas: the pixel is dropped
        } else {
            destX[k] = int32_t(x);
            destY[k] = int32_t(y);
        }
    }
    ForEachFrameInRange(doc, currentImage, range, [&](ImageBlock* image) {
        MoveRegionPixels(doc, image, destX, destY, save, int32_t(x0), int32_t(y0), int32_t(width),
                         int32_t(height));
    });
    FreeTables(save, destX, destY);
    return kErrNone;
}

} // namespace kv
