/*
 * Paints the estate map and the picture laid over it for each area, and works out where every name
 * on the map goes. paintEstateMap stacks its layers in order: paper, grounds, the house's floors,
 * walls, doors, room names with icons and hatches, then the grounds' names, then compass and
 * title. Names are placed by a shared search: labelFits lists the sizes and line splits that fit a
 * box, and clearPlace scans for the nearest spot where no level view's edge cuts any line.
 * estateLabels reruns the same roomLabel, hatchLabel and groundsLabel calls as the painters, so
 * the boxes it reports match the painted text.
 */
#include "tools/contentgen/EstateMap.h"

#include "tools/contentgen/EstatePlan.h"
#include "tools/contentgen/Materials.h"
#include "tools/contentgen/Painters.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace contentgen
{

namespace
{

const char* const kMapLabelFace = "DejaVuSerifCondensed-Bold.ttf";
const char* const kMapTitleFace = "DejaVuSerif-Bold.ttf";
const char* const kItalicFace = "DejaVuSerif-Italic.ttf";
const Rgba kInk = rgb(0x3a2410);
const Rgba kPaper = rgb(0xf4e8c8);

// The marker pin stands this tall above the spot it points at.
constexpr float kPinHeight = 56;

// Scrambles the bits of n so that neighbouring seeds give unrelated values.
uint32_t hashOf(uint32_t n)
{
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    return n ^ (n >> 15);
}

// Maps a seed to a value from 0 to 0.9999 in steps of 1/10000; a hash whose remainder by 10000 is
// 2500 gives 0.25.
float unit(uint32_t n)
{
    return float(hashOf(n) % 10000) / 10000.0f;
}

// A positive inset shrinks every side by that much, and a negative one grows it.
Distance boxShape(const PlanBox& box, float inset = 0, float radius = 0)
{
    return roundRect(box.left + inset, box.top + inset, box.right - box.left - 2 * inset,
                     box.bottom - box.top - 2 * inset, radius);
}

// Text with a paper halo, so that it reads over any floor.
void haloText(Canvas& canvas, const std::string& text, const char* face, int pixels, float x, float y,
              const Rgba& colour)
{
    // Eight copies offset by one pixel in every direction draw the 0.85-alpha paper halo, and the
    // ink goes on last so it sits on top.
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}})
        canvas.text(text, face, pixels, x + float(dx), y + float(dy), rgb(0xf7edd2, 0.85f), true);
    canvas.text(text, face, pixels, x, y, colour, true);
}

// The names of the grounds, each near where it is wanted, where no view's edge cuts it.
struct GroundsName
{
    const char* text;
    int pixels;
    float x, y;
    uint32_t colour;
};
// x and y are the preferred centre and top; groundsLabel searches a 320 by 160 box around that
// point for a clear place.
const GroundsName kGroundsNames[] = {
    {"The Lake", 20, 300, 238, 0x1f3a4e},      {"The Drive", 16, 760, 150, 0x3a2410},
    {"The Orchard", 18, 1300, 380, 0x3a2410},  {"Home Wood", 18, 170, 1010, 0x3a2410},
    {"The Parterre", 18, 780, 1090, 0x3a2410}, {"Kitchen Garden", 18, 1360, 1080, 0x3a2410}};

// Paints a translucent shadow shifted down and right, then the crown, then its rim.
void paintTree(Canvas& canvas, float x, float y, float r, uint32_t seed)
{
    canvas.fillShape(ellipse(x + r * 0.35f, y + r * 0.4f, r, r * 0.8f), Rgba{0.1f, 0.08f, 0.02f, 0.25f}, 4);
    canvas.fillShape(ellipse(x, y, r, r),
                     [=](float px, float py)
                     {
                         float n = fractalNoise(px / 6, py / 6, seed, 3);
                         // Brightens the crown towards the upper left: light is 1.55 at x - r, y -
                         // r, 1.15 at the centre and 0.75 at x + r, y + r.
                         float light = 1.15f - 0.5f * ((px - x) + (py - y)) / (2 * r) * 0.8f;
                         return shade(mix(rgb(0x4f6b2e), rgb(0x2f4a22), n), light);
                     });
    canvas.strokeShape(ellipse(x, y, r, r), 1.2f, rgb(0x23361a, 0.8f));
}

// Trees scattered over a box, kept off the house and the drive.
void paintWood(Canvas& canvas, const PlanBox& area, int count, uint32_t seed, float size)
{
    const PlanBox house = houseBox();
    for (int i = 0; i < count; ++i)
    {
        // Each tree draws three values from seed + 3i, seed + 3i + 1 and seed + 3i + 2, so the
        // same seed always gives the same wood.
        float x = area.left + unit(seed + uint32_t(i) * 3) * (area.right - area.left);
        float y = area.top + unit(seed + uint32_t(i) * 3 + 1) * (area.bottom - area.top);
        // The radius ranges from 0.7 to 1.3 times size.
        float r = size * (0.7f + 0.6f * unit(seed + uint32_t(i) * 3 + 2));
        // Drops any tree whose crown would come within 12 px of the house box. A dropped tree is
        // not replaced, so fewer than count trees may be painted.
        if (x > house.left - r - 12 && x < house.right + r + 12 && y > house.top - r - 12 &&
            y < house.bottom + r + 12)
            continue;
        paintTree(canvas, x, y, r, seed + uint32_t(i));
    }
}

Shader floorShader(const EstatePlace& place, const PlanBox& box)
{
    // Each scene gets its own noise seed, so two rooms of the same kind still differ.
    const uint32_t seed = uint32_t(place.scene) * 7919u;
    switch (place.kind)
    {
    case PlaceKind::Service:
        return [=](float x, float y)
        {
            // Uses != 0 so that cells where the floored sum is negative still alternate; there % 2
            // gives -1.
            bool odd = (int(std::floor((x - box.left) / 14)) + int(std::floor((y - box.top) / 14))) % 2 != 0;
            float n = fractalNoise(x / 20, y / 20, seed, 2);
            return shade(odd ? rgb(0xc9bfa8) : rgb(0xa89d86), 0.92f + 0.15f * n);
        };
    case PlaceKind::Outdoors:
        return [=](float x, float y)
        {
            float n = fractalNoise(x / 9, y / 9, seed, 3);
            return mix(rgb(0x8fa25a), rgb(0x6c8440), n);
        };
    case PlaceKind::Stone:
        return [=](float x, float y)
        {
            // Stone is laid in 18 px courses of 26 px blocks, each course shifted 11 px from the
            // one above. Joints 1.2 px wide are darkened to 0.7.
            float row = std::floor((y - box.top) / 18);
            float col = std::floor((x - box.left + row * 11) / 26);
            float n = fractalNoise(x / 16, y / 16, seed, 2);
            float tone = 0.85f + 0.2f * unit(uint32_t(row * 131 + col) + seed);
            bool joint =
                std::fmod(y - box.top, 18.0f) < 1.2f || std::fmod(x - box.left + row * 11, 26.0f) < 1.2f;
            return shade(rgb(0xb3aa9a), joint ? 0.7f : tone + 0.08f * n);
        };
    case PlaceKind::Room:
        break;
    }
    // The boards' tone is picked by scene; scene 7 gives index 2, 0xd2a36a.
    static const uint32_t kBoards[] = {0xc8955a, 0xb98450, 0xd2a36a, 0xbf8a5c, 0xcf9b62};
    const Rgba board = rgb(kBoards[uint32_t(place.scene) % 5]);
    return [=](float x, float y)
    {
        // Planks are 9 px deep. The noise is stretched along x to look like grain and is reseeded
        // for each plank.
        float plank = std::floor((y - box.top) / 9);
        float n = fractalNoise(x / 40, (y - box.top) / 3, seed + uint32_t(plank), 3);
        // End joints fall every 90 px along a plank, shifted 37 px per plank so that they stagger.
        bool seam = std::fmod(y - box.top, 9.0f) < 1.0f || std::fmod(x - box.left + plank * 37, 90.0f) < 1.0f;
        return shade(board, seam ? 0.72f : 0.88f + 0.22f * n);
    };
}

// One way of setting a name: its lines, each line's width at that size, and the block's height of
// lines × pixels × 1.2.
struct LabelFit
{
    std::vector<std::string> lines;
    std::vector<float> widths;
    int pixels = 0;
    float height = 0;
};

// Where the long words of the rooms' names break, for a room that the edges
// of the areas' views leave only a narrow gap.
const std::pair<const char*, std::vector<const char*>> kWordBreaks[] = {
    {"Cloakroom", {"Cloak-", "room"}}, {"Conservatory", {"Con-", "serva-", "tory"}},
    {"Dressing", {"Dress-", "ing"}},   {"Boiler", {"Boil-", "er"}},
    {"Bedroom", {"Bed-", "room"}},     {"Billiard", {"Bil-", "liard"}},
    {"Entrance", {"En-", "trance"}},   {"Morning", {"Morn-", "ing"}}};

// Every size from the largest down at which the name fits the box, on one
// line or split at its first blank onto two; none below the smallest
// readable size. Last, the name a line a word with its long words broken.
std::vector<LabelFit> labelFits(const std::string& name, float width, float height)
{
    // The order of tries is each size from 15 down to 8, one line first and then the two-line
    // split. The broken-word layout follows at sizes 12 to 8.
    std::vector<std::vector<std::string>> layouts = {{name}};
    if (size_t blank = name.find(' '); blank != std::string::npos)
        layouts.push_back({name.substr(0, blank), name.substr(blank + 1)});
    std::vector<std::pair<int, std::vector<std::string>>> tries;
    for (int pixels = 15; pixels >= 8; --pixels)
        for (const auto& lines : layouts)
            tries.emplace_back(pixels, lines);
    std::vector<std::string> broken;
    std::istringstream words(name);
    for (std::string word; words >> word;)
    {
        auto breaks = std::find_if(std::begin(kWordBreaks), std::end(kWordBreaks),
                                   [&](const auto& entry) { return word == entry.first; });
        if (breaks == std::end(kWordBreaks))
            broken.push_back(word);
        else
            broken.insert(broken.end(), breaks->second.begin(), breaks->second.end());
    }
    // Broken words are added only when they give more lines than the last layout. "Conservatory"
    // becomes three lines, and "Morning Room" becomes "Morn-", "ing", "Room". "Map Room" is
    // dropped, since it gives the same two lines as the split at the blank.
    if (broken.size() > layouts.back().size())
        for (int pixels = 12; pixels >= 8; --pixels)
            tries.emplace_back(pixels, broken);
    std::vector<LabelFit> fits;
    for (const auto& [pixels, lines] : tries)
    {
        // A fit is kept only when both its height and every line's width fit the box.
        LabelFit fit{lines, {}, pixels, float(lines.size()) * float(pixels) * 1.2f};
        bool room = fit.height <= height;
        for (const std::string& line : lines)
        {
            fit.widths.push_back(float(Canvas::textWidth(line, kMapLabelFace, pixels)));
            room = room && fit.widths.back() <= width;
        }
        if (room)
            fits.push_back(fit);
    }
    return fits;
}

// A line's box is its text width and 1.25 × pixels tall, with a 2 px margin all round. Width 60 at
// 10 px, centred at 100 with top 50, gives {68, 48, 132, 64.5}.
PlanBox lineBox(float width, int pixels, float centreX, float top)
{
    return PlanBox{centreX - width / 2 - 2, top - 2, centreX + width / 2 + 2,
                   top + float(pixels) * 1.25f + 2};
}

bool clearOfViews(const PlanBox& box)
{
    // The views are computed once and kept for every later call.
    static const std::vector<PlanBox> views = levelViews();
    return std::none_of(views.begin(), views.end(),
                        [&](const PlanBox& view) { return cutByView(box, view); });
}

// Each line is tested at its own top, 1.2 × pixels below the one before, with its own width.
bool blockClear(const LabelFit& fit, float centreX, float top)
{
    for (size_t i = 0; i < fit.lines.size(); ++i)
        if (!clearOfViews(
                lineBox(fit.widths[i], fit.pixels, centreX, top + float(i) * float(fit.pixels) * 1.2f)))
            return false;
    return true;
}

// The place nearest to (centreX, top) inside `area` where no view's edge
// cuts the name.
std::optional<std::pair<float, float>> clearPlace(const LabelFit& fit, const PlanBox& area, float centreX,
                                                  float top)
{
    // Keeps the widest line's half width plus 2 px inside the area on both sides.
    const float half = *std::max_element(fit.widths.begin(), fit.widths.end()) / 2 + 2;
    std::optional<std::pair<float, float>> best;
    float nearest = 0;
    // Scans every whole pixel and measures distance as |dx| + |dy|. Because the test is strict,
    // the first spot found in top-to-bottom, left-to-right order wins a tie. The distance is
    // compared first so the costlier view test runs only for nearer spots. An area too small for
    // the block gives no spot.
    for (float y = area.top; y + fit.height <= area.bottom; y += 1)
        for (float x = area.left + half; x + half <= area.right; x += 1)
        {
            const float distance = std::fabs(x - centreX) + std::fabs(y - top);
            if ((!best || distance < nearest) && blockClear(fit, x, y))
            {
                best = {x, y};
                nearest = distance;
            }
        }
    return best;
}

// Each line becomes its own MapLabel with its own box, tagged with the scene it names.
void addLines(std::vector<MapLabel>& labels, const LabelFit& fit, float centreX, float top, int scene)
{
    for (size_t i = 0; i < fit.lines.size(); ++i)
    {
        const float lineTop = top + float(i) * float(fit.pixels) * 1.2f;
        labels.push_back(MapLabel{fit.lines[i], kMapLabelFace, fit.pixels, centreX, lineTop,
                                  lineBox(fit.widths[i], fit.pixels, centreX, lineTop), scene});
    }
}

// Where the name of a room goes: below the spot the pin points at or above
// the pin, where the pin leaves it readable, else in the middle of the room,
// each time as near the middle of the part its level shows as no view's edge
// allows. Empty when it fits nowhere.
std::optional<std::pair<LabelFit, std::pair<float, float>>>
roomLabel(const EstatePlace& place, const PlanBox& box, const PlanBox* hatch)
{
    // The room is centred on the part of it that its level's view shows horizontally.
    const PlanBox view = levelView(place.scene);
    const float shownLeft = std::max(box.left, view.left), shownRight = std::min(box.right, view.right);
    const float spotY = float(place.pinY);
    struct Slot
    {
        float top, bottom;
        bool fromBottom;
    };
    std::vector<Slot> slots;
    // With a hatch, the name goes only in the space above it, set against the hatch. Without one
    // it goes below the pin's spot, set from the top. Failing that it goes in the gap above the
    // pin's head, set from the bottom so it sits just over the pin.
    if (hatch != nullptr)
        slots.push_back({box.top + 2, hatch->top - 2, true});
    else
        slots = {{spotY + 3, box.bottom - 2, false}, {box.top + 2, spotY - kPinHeight - 2, true}};
    const Slot middle{box.top + 2, box.bottom - 2, false};
    const float centre = (shownLeft + shownRight) / 2;
    // Within the part of the room its own level shows, where the player looks
    // for it; only a room its level does not show takes the rest of it.
    auto tryIn = [&](const Slot& slot, int smallest,
                     const PlanBox& within) -> std::optional<std::pair<LabelFit, std::pair<float, float>>>
    {
        // The search area is the slot within the room, 2 px in from its walls, intersected with
        // within, 1 px in from its edges.
        const PlanBox area{std::max(box.left + 2, within.left + 1), std::max(slot.top, within.top + 1),
                           std::min(box.right - 2, within.right - 1),
                           std::min(slot.bottom, within.bottom - 1)};
        if (area.bottom <= area.top || area.right <= area.left)
            return std::nullopt;
        // The width handed on is 5 px narrower than the area. The fits come largest first, and the
        // loop stops at the first one smaller than smallest, so fits later in the list, including
        // the broken-word layouts, are not tried.
        for (const LabelFit& fit : labelFits(place.name, area.right - area.left - 5, area.bottom - area.top))
        {
            if (fit.pixels < smallest)
                break;
            const float top = slot.fromBottom ? area.bottom - fit.height : area.top;
            if (auto spot = clearPlace(fit, area, centre, top))
                return std::make_pair(fit, *spot);
        }
        return std::nullopt;
    };
    std::optional<std::pair<LabelFit, std::pair<float, float>>> label;
    // The level's view is searched first, and the whole room only when nothing fits there.
    for (const PlanBox& within : {view, PlanBox{box.left, box.top, box.right, box.bottom}})
    {
        for (const Slot& slot : slots)
            if (auto found = tryIn(slot, label ? label->first.pixels + 1 : 8, within))
                label = found;
        // The middle of the room is tried only when the label is missing or smaller than 11 px,
        // and it must win by 3 px. A 9 px name below the pin gives way to a middle name of 12 px
        // or more.
        if (!label || label->first.pixels < 11)
            if (auto found = tryIn(middle, label ? label->first.pixels + 3 : 8, within))
                label = found;
        if (label)
            break;
    }
    return label;
}

void paintRoomContents(Canvas& canvas, PaintContext& context, const EstatePlace& place, const PlanBox& box,
                       const PlanBox* hatch)
{
    // A room whose name fits nowhere gets neither a name nor an icon.
    const auto label = roomLabel(place, box, hatch);
    if (!label)
        return;
    const auto& [fit, spot] = *label;
    for (size_t i = 0; i < fit.lines.size(); ++i)
        haloText(canvas, fit.lines[i], kMapLabelFace, fit.pixels, spot.first,
                 spot.second + float(i) * float(fit.pixels) * 1.2f, kInk);
    if (hatch != nullptr)
        return;
    const float top = spot.second;
    const float w =
        std::min(box.right, levelView(place.scene).right) - std::max(box.left, levelView(place.scene).left);
    float size = std::min({30.0f, w - 10, box.bottom - box.top - fit.height - 12});
    if (size < 14)
        return;
    const float spotX = float(place.pinX), spotY = float(place.pinY);
    // The icon is centred over the pin's x, with its bottom 1 px above the spot, and kept 4 px
    // inside the walls.
    float iconX = std::clamp(spotX - size / 2, box.left + 4, box.right - 4 - size);
    float iconY = std::clamp(spotY - size - 1, box.top + 4, box.bottom - 4 - size);
    // Leaves the icon out when it overlaps the name's rows; only vertical overlap is tested.
    if (iconY < top + fit.height && iconY + size > top)
        return;
    context.drawEmoji(canvas, place.emoji, iconX, iconY, size, size, 0.9f);
}

// The name of a scene under a hatch goes below the hatch in its host room.
std::optional<std::pair<LabelFit, std::pair<float, float>>>
hatchLabel(const EstatePlace& place, const PlanBox& box, const PlanBox& host)
{
    const PlanBox view = levelView(place.scene);
    // Searches below the hatch, inside the host room and the scene's own level view. When that
    // area is empty or inverted, no fit passes and the label is empty.
    const PlanBox area{std::max(host.left + 3, view.left + 1), box.bottom + 1,
                       std::min(host.right - 3, view.right - 1), std::min(host.bottom - 2, view.bottom - 1)};
    for (const LabelFit& fit : labelFits(place.name, area.right - area.left - 4, area.bottom - area.top))
        if (auto spot = clearPlace(fit, area, (host.left + host.right) / 2, box.bottom + 3))
            return std::make_pair(fit, *spot);
    return std::nullopt;
}

// A stair going down through a hatch in the floor.
void paintHatch(Canvas& canvas, const EstatePlace& place, const PlanBox& box, const PlanBox& host)
{
    canvas.fillShape(boxShape(box), rgb(0x4a3420));
    for (int step = 0; step < 5; ++step)
    {
        // Five treads spaced evenly inside a 3 px margin, fading from alpha 1.0 to 0.4 on the
        // fifth.
        float y = box.top + 3 + float(step) * (box.bottom - box.top - 6) / 5;
        canvas.fillShape(roundRect(box.left + 3, y, box.right - box.left - 6, 2.5f, 0),
                         rgb(0xc8a878, 1.0f - 0.15f * float(step)));
    }
    canvas.strokeShape(boxShape(box), 2, kInk);
    if (const auto label = hatchLabel(place, box, host))
        for (size_t i = 0; i < label->first.lines.size(); ++i)
            haloText(canvas, label->first.lines[i], kMapLabelFace, label->first.pixels, label->second.first,
                     label->second.second + float(i) * float(label->first.pixels) * 1.2f, kInk);
}

// Doorways where two rooms share a long enough stretch of wall.
void paintDoors(Canvas& canvas, const std::vector<PlanRoom>& rooms)
{
    constexpr float kDoor = 14, kLongEnough = 34;
    for (size_t i = 0; i < rooms.size(); ++i)
        for (size_t j = i + 1; j < rooms.size(); ++j)
        {
            // Pairs where either room is a hatch are skipped.
            if (rooms[i].hatch || rooms[j].hatch)
                continue;
            const PlanBox& a = rooms[i].box;
            const PlanBox& b = rooms[j].box;
            // Compares edges exactly; this works because divide rounds each cut to a whole pixel,
            // so neighbouring rooms share the same coordinate.
            if (a.right == b.left || b.right == a.left)
            {
                float x = a.right == b.left ? a.right : a.left;
                float from = std::max(a.top, b.top), to = std::min(a.bottom, b.bottom);
                // Opens a 14 px doorway at the middle of the shared stretch, when that stretch is
                // 34 px or more. It is painted in paper over the wall line that paintHouse has
                // already stroked.
                if (to - from >= kLongEnough)
                    canvas.fillShape(roundRect(x - 4, (from + to) / 2 - kDoor / 2, 8, kDoor, 0), kPaper);
            }
            if (a.bottom == b.top || b.bottom == a.top)
            {
                float y = a.bottom == b.top ? a.bottom : a.top;
                float from = std::max(a.left, b.left), to = std::min(a.right, b.right);
                if (to - from >= kLongEnough)
                    canvas.fillShape(roundRect((from + to) / 2 - kDoor / 2, y - 4, kDoor, 8, 0), kPaper);
            }
        }
}

// The hatch inside a room, if a scene sharing its spot has one.
const PlanRoom* hatchIn(const PlanRoom& room, const std::vector<PlanRoom>& rooms)
{
    // Returns the first hatch whose top-left corner lies in the room. The pointer points into
    // rooms and is valid only while that vector lives.
    for (const PlanRoom& other : rooms)
        if (other.hatch && room.box.contains(other.box.left, other.box.top, 0))
            return &other;
    return nullptr;
}

void paintHouse(Canvas& canvas, PaintContext& context)
{
    const PlanBox house = houseBox();
    // Floors go down first, then inner walls, doorways and the outer wall, and names, icons and
    // hatches last. Each step must follow the one before, so the doorways cut the walls and the
    // text stays above both.
    canvas.shadow(boxShape(house), 8, 10, 14, 0.45f);
    const std::vector<PlanRoom> rooms = estateRooms();
    for (const PlanRoom& room : rooms)
        if (const EstatePlace* place = findPlace(room.scene); place != nullptr && !room.hatch)
            canvas.fillShape(boxShape(room.box), floorShader(*place, room.box));
    for (const PlanRoom& room : rooms)
        if (!room.hatch)
            canvas.strokeShape(boxShape(room.box, -1.5f), 3, kInk);
    paintDoors(canvas, rooms);
    canvas.strokeShape(boxShape(house, -4), 8, rgb(0x2e1c0c));
    for (const PlanRoom& room : rooms)
    {
        const EstatePlace* place = findPlace(room.scene);
        if (place == nullptr || room.hatch)
            continue;
        const PlanRoom* hatch = hatchIn(room, rooms);
        paintRoomContents(canvas, context, *place, room.box, hatch != nullptr ? &hatch->box : nullptr);
        if (hatch != nullptr)
            if (const EstatePlace* below = findPlace(hatch->scene))
                paintHatch(canvas, *below, hatch->box, room.box);
    }
}

void paintGrounds(Canvas& canvas)
{
    const float w = float(canvas.width()), h = float(canvas.height());
    // A lawn inset 36 px from the sheet's edges, with alpha varying from 0.30 to 0.55 with the
    // noise.
    canvas.fillShape(
        roundRect(36, 36, w - 72, h - 72, 40),
        [](float x, float y)
        {
            float n = fractalNoise(x / 70, y / 70, 11, 4);
            return rgb(0x7d9a4e, 0.30f + 0.25f * n);
        },
        20);
    // The lake, with its reeds.
    canvas.fillShape(ellipse(300, 250, 200, 110), rgb(0x5f7f6a, 0.6f), 6);
    canvas.fillShape(ellipse(300, 250, 186, 98),
                     [](float x, float y)
                     {
                         float n = fractalNoise(x / 30, y / 12, 5, 3);
                         return mix(rgb(0x6f9bb0), rgb(0x3f6a86), n);
                     });
    for (int i = 0; i < 6; ++i)
        canvas.strokeShape(ellipse(300 + float(i % 3 - 1) * 60, 226 + float(i) * 10, 40, 4), 1,
                           rgb(0xdcecf2, 0.6f));
    // The drive from the lodge gates to the courtyard, round the carriage ring.
    const Rgba gravel = rgb(0xd9c39a);
    // Two capsules run from the top edge to the carriage ring and on to (917, 440), the house's
    // top wall.
    canvas.fillShape(capsule(820, 36, 860, 250, 14), gravel);
    canvas.fillShape(capsule(860, 250, 917, 440, 14), gravel);
    canvas.strokeShape(ellipse(880, 300, 78, 52), 22, gravel);
    canvas.fillShape(ellipse(880, 300, 40, 24), rgb(0x7d9a4e));
    canvas.fillShape(ellipse(880, 300, 14, 14), rgb(0x6f9bb0));
    canvas.strokeShape(ellipse(880, 300, 14, 14), 2, rgb(0x8a8272));
    // The orchard in rows, the woods round the edges.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 7; ++col)
            paintTree(canvas, 1140 + float(col) * 50 + float(row % 2) * 25, 140 + float(row) * 58, 15,
                      uint32_t(row * 7 + col));
    paintWood(canvas, PlanBox{40, 380, 110, 1150}, 24, 101, 18);
    paintWood(canvas, PlanBox{560, 60, 760, 420}, 26, 202, 20);
    paintWood(canvas, PlanBox{40, 860, 300, 1160}, 40, 303, 22);
    paintWood(canvas, PlanBox{1000, 60, 1100, 420}, 14, 404, 18);
    paintWood(canvas, PlanBox{1500, 60, 1560, 1150}, 22, 505, 16);
    // The parterre below the house: hedged beds round a fountain.
    const PlanBox parterre{380, 860, 1180, 1120};
    canvas.fillShape(boxShape(parterre, 0, 10), rgb(0xd9c39a, 0.8f));
    // Beds are 110 × 100 on a 130 by 120 pitch. The two middle beds of the top row are left out;
    // their space, x 660–900 and y 880–980, holds the fountain at (780, 930).
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 6; ++col)
        {
            if (row == 0 && (col == 2 || col == 3))
                continue;
            PlanBox bed{parterre.left + 20 + float(col) * 130, parterre.top + 20 + float(row) * 120,
                        parterre.left + 130 + float(col) * 130, parterre.top + 120 + float(row) * 120};
            canvas.fillShape(boxShape(bed, 0, 6), rgb(0x5d7a38));
            canvas.fillShape(boxShape(bed, 10, 4), rgb(0xa0b86a));
            canvas.fillShape(ellipse((bed.left + bed.right) / 2, (bed.top + bed.bottom) / 2, 14, 14),
                             rgb(0xc0607a, 0.9f));
        }
    canvas.fillShape(ellipse(780, 930, 52, 52), rgb(0x8a8272));
    canvas.fillShape(ellipse(780, 930, 44, 44), rgb(0x6f9bb0));
    // The kitchen garden's beds.
    for (int bed = 0; bed < 5; ++bed)
        canvas.fillShape(roundRect(1250, 870 + float(bed) * 40, 220, 26, 4),
                         [bed](float x, float y)
                         {
                             // Sprouts are 6 × 6 patches on a 14 by 13 grid; alternate beds take
                             // alternate greens.
                             bool sprout = std::fmod(x, 14.0f) < 6 && std::fmod(y, 13.0f) < 6;
                             return sprout ? rgb(bed % 2 ? 0x6c8a3a : 0x8aa04a) : rgb(0x7a5a3a);
                         });
}

std::optional<MapLabel> groundsLabel(const GroundsName& name)
{
    // Grounds names use one line at their fixed size; a name with no clear place in its search box
    // is dropped.
    LabelFit fit{{name.text},
                 {float(Canvas::textWidth(name.text, kItalicFace, name.pixels))},
                 name.pixels,
                 float(name.pixels) * 1.2f};
    const auto spot =
        clearPlace(fit, PlanBox{name.x - 160, name.y - 80, name.x + 160, name.y + 80}, name.x, name.y);
    if (!spot)
        return std::nullopt;
    // scene is left out here and so takes its default of 0, which marks the grounds.
    return MapLabel{name.text,    kItalicFace,
                    name.pixels,  spot->first,
                    spot->second, lineBox(fit.widths[0], name.pixels, spot->first, spot->second)};
}

void paintGroundsNames(Canvas& canvas)
{
    for (const GroundsName& name : kGroundsNames)
        if (const auto label = groundsLabel(name))
            haloText(canvas, label->text, kItalicFace, label->pixels, label->centreX, label->top,
                     rgb(name.colour));
}

void paintCompassAndTitle(Canvas& canvas)
{
    const float w = float(canvas.width()), h = float(canvas.height());
    // The compass sits 110 px in from the bottom-right corner. Two diamonds make its north–south
    // and east–west needles, and the north half is overpainted red.
    float cx = w - 110, cy = h - 110, r = 60;
    canvas.fillShape(ellipse(cx, cy, r * 0.75f, r * 0.75f), rgb(0xf4e8c8, 0.8f));
    canvas.strokeShape(ellipse(cx, cy, r * 0.75f, r * 0.75f), 2, kInk);
    canvas.fillShape(polygon({{cx, cy - r}, {cx + r * 0.18f, cy}, {cx, cy + r}, {cx - r * 0.18f, cy}}), kInk);
    canvas.fillShape(polygon({{cx - r, cy}, {cx, cy - r * 0.18f}, {cx + r, cy}, {cx, cy + r * 0.18f}}), kInk);
    canvas.fillShape(polygon({{cx, cy - r}, {cx + r * 0.18f, cy}, {cx, cy}}), rgb(0xb03020));
    canvas.text("N", kMapTitleFace, 22, cx, cy - r - 30, kInk, true);
    // The sheet's title in a scroll at the top.
    const PlanBox scroll{70, 48, 530, 118};
    canvas.shadow(boxShape(scroll, 0, 8), 3, 4, 8, 0.4f);
    canvas.fillShape(boxShape(scroll, 0, 8), paperShader(seedOf("map-title"), 1.05f));
    canvas.strokeShape(boxShape(scroll, 0, 8), 3, rgb(0x6b4a1a));
    canvas.strokeShape(boxShape(scroll, 7, 4), 1, rgb(0x6b4a1a));
    canvas.text("Halvora Manor", kMapTitleFace, 30, 300, 56, kInk, true);
    canvas.text("house and grounds", kItalicFace, 15, 300, 92, rgb(0x5a3a1a), true);
    // A double frame just inside the sheet's edge, painted last over everything.
    canvas.strokeShape(roundRect(10, 10, w - 20, h - 20, 10), 7, rgb(0x6b4a1a));
    canvas.strokeShape(roundRect(22, 22, w - 44, h - 44, 6), 2, rgb(0x6b4a1a));
}

} // namespace

void paintEstateMap(Canvas& canvas, PaintContext& context)
{
    // The grounds' names come after the house, so they lie over floors and trees, and the compass
    // and title come last.
    canvas.fill(paperShader(seedOf("map"), 1.0f));
    paintGrounds(canvas);
    paintHouse(canvas, context);
    paintGroundsNames(canvas);
    paintCompassAndTitle(canvas);
}

std::vector<MapLabel> estateLabels()
{
    std::vector<MapLabel> labels;
    const std::vector<PlanRoom> rooms = estateRooms();
    // Repeats paintHouse's loop with the same placement calls, so every reported box is where the
    // text is painted. A hatch's name is tagged with the scene below it.
    for (const PlanRoom& room : rooms)
    {
        const EstatePlace* place = findPlace(room.scene);
        if (place == nullptr || room.hatch)
            continue;
        const PlanRoom* hatch = hatchIn(room, rooms);
        if (const auto label = roomLabel(*place, room.box, hatch != nullptr ? &hatch->box : nullptr))
            addLines(labels, label->first, label->second.first, label->second.second, place->scene);
        if (hatch != nullptr)
            if (const EstatePlace* below = findPlace(hatch->scene))
                if (const auto label = hatchLabel(*below, hatch->box, room.box))
                    addLines(labels, label->first, label->second.first, label->second.second, below->scene);
    }
    for (const GroundsName& name : kGroundsNames)
        if (const auto label = groundsLabel(name))
            labels.push_back(*label);
    return labels;
}

void paintAreaPicture(Canvas& canvas, int area)
{
    const float w = float(canvas.width()), h = float(canvas.height());
    canvas.fill(
        [&](float x, float y)
        {
            // Darkens towards the edges using an elliptical distance d. Alpha is 0 up to d = 0.8
            // and reaches 0.8 from d = 1.3. A corner (d ≈ 1.30) gets 0.8, and the middle of a side
            // (d ≈ 0.89) gets about 0.08.
            float dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
            float d = std::sqrt(dx * dx * 0.8f + dy * dy * 0.9f);
            float a = std::clamp((d - 0.8f) / 0.5f, 0.0f, 1.0f);
            return Rgba{0.08f, 0.05f, 0.02f, std::pow(a, 1.4f) * 0.8f};
        });
    canvas.strokeShape(roundRect(6, 6, w - 12, h - 12, 8), 3, rgb(0xc9a24a, 0.9f));
    canvas.strokeShape(roundRect(13, 13, w - 26, h - 26, 5), 1, rgb(0xc9a24a, 0.7f));
    // The cartouche stands in the bottom right corner, where no pin of any
    // level lands and clear of the exit button in the middle.
    const PlanBox cartouche{546, 528, 784, 586};
    canvas.shadow(boxShape(cartouche, 0, 6), 3, 4, 8, 0.6f);
    // The rolled ends of the cartouche are ellipses behind each end.
    for (float x : {cartouche.left + 4, cartouche.right - 4})
        canvas.fillShape(ellipse(x, (cartouche.top + cartouche.bottom) / 2, 9, 31), rgb(0xb99a62));
    canvas.fillShape(boxShape(cartouche, 0, 6), paperShader(seedOf("cartouche"), 1.05f));
    canvas.strokeShape(boxShape(cartouche, 0, 6), 2.5f, rgb(0x6b4a1a));
    canvas.strokeShape(boxShape(cartouche, 5, 3), 1, rgb(0x6b4a1a, 0.8f));
    const float centre = (cartouche.left + cartouche.right) / 2;
    canvas.text("Halvora Manor", kItalicFace, 12, centre, cartouche.top + 7, rgb(0x6b4a1a), true);
    const std::string name = areaName(area);
    // The area's name shrinks from 20 px until it is 28 px narrower than the cartouche; at 12 px
    // it is written whatever its width.
    int pixels = 20;
    while (pixels > 12 &&
           float(Canvas::textWidth(name, kMapTitleFace, pixels)) > cartouche.right - cartouche.left - 28)
        --pixels;
    canvas.text(name, kMapTitleFace, pixels, centre, cartouche.top + 24, kInk, true);
}

} // namespace contentgen
