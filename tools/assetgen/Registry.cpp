// The catalogue keeps frames and images in ordered maps keyed by name, so every listing comes
// out sorted and the generated files do not depend on the order in which art files register.
#include "tools/assetgen/Registry.h"

#include <cmath>
#include <utility>

namespace assetgen {

namespace {

// The small subtraction keeps floating-point noise from adding two points: 24.0000000001 stays 24,
// while 24.3 goes to 25 and then 26.
double evenCeil(double points) {
    const double up = std::ceil(points - 1e-9);
    return std::fmod(up, 2.0) == 0.0 ? up : up + 1.0;
}

}  // namespace

Registry& Registry::instance() {
    // Built on first use, so registrations made during static initialisation find it ready
    // whatever order the source files start in.
    static Registry registry;
    return registry;
}

// Leaves placeholder at false, so a frame added this way replaces a placeholder and clashes with
// another real frame.
void Registry::addFrame(const std::string& sheet, const std::string& name, double width, double height, DrawFn draw,
                        Edge edge) {
    FrameDef def;
    def.sheet = sheet;
    def.name = name;
    def.width = width;
    def.height = height;
    def.draw = std::move(draw);
    def.edge = edge;
    addFrame(std::move(def));
}

void Registry::addFrame(FrameDef def) {
    def.width = evenCeil(def.width);
    def.height = evenCeil(def.height);
    // Checked after rounding, so a width of 0.5 passes as 2 while zero or negative sizes are
    // refused. Errors are collected instead of thrown, and the rejected frame is not stored.
    if (def.width < 2 || def.height < 2 || !def.draw) {
        mErrors.push_back("frame " + def.name + ": empty size or no drawing");
        return;
    }
    auto it = mFrames.find(def.name);
    if (it == mFrames.end()) {
        mFrames.emplace(def.name, std::move(def));
        return;
    }
    FrameDef& old = it->second;
    if (def.placeholder) return;  // real art (or an earlier placeholder) wins
    if (!old.placeholder) {
        mErrors.push_back("frame " + def.name + " is registered twice");
        return;
    }
    // Reached just when a real frame meets a placeholder. Assigning in place keeps the map entry,
    // so pointers handed out earlier now show the new definition, which may name another sheet.
    old = std::move(def);
}

void Registry::addImage(ImageDef def) {
    if (def.width < 1 || def.height < 1 || !def.draw) {
        mErrors.push_back("image " + def.name + ": empty size or no drawing");
        return;
    }
    // emplace leaves an existing entry alone, so the first image of a name stays and the later one
    // is only reported.
    if (!mImages.emplace(def.name, def).second) mErrors.push_back("image " + def.name + " is registered twice");
}

void Registry::addReview(ImageDef def) {
    if (!mReviews.emplace(def.name, def).second) mErrors.push_back("review " + def.name + " is registered twice");
}

void Registry::addIcon(ImageDef def) {
    if (def.width < 1 || def.width != def.height || !def.draw) {
        mErrors.push_back("icon " + def.name + ": not a square with a drawing");
        return;
    }
    if (!mIcons.emplace(def.name, def).second) mErrors.push_back("icon " + def.name + " is registered twice");
}

std::vector<const ImageDef*> Registry::icons() const {
    std::vector<const ImageDef*> out;
    for (const auto& entry : mIcons) out.push_back(&entry.second);
    return out;
}

std::vector<const ImageDef*> Registry::reviews() const {
    std::vector<const ImageDef*> out;
    for (const auto& entry : mReviews) out.push_back(&entry.second);
    return out;
}

void Registry::addRegistration(void (*fn)(Registry&)) {
    mRegistrations.push_back(fn);
}

void Registry::runRegistrations() {
    // Taking the list away first means a second call does not repeat the functions, and one that
    // adds a registration cannot disturb this loop; the addition waits for the next call.
    auto pending = std::move(mRegistrations);
    mRegistrations.clear();
    for (auto* fn : pending) fn(*this);
}

// The pointers lead into mFrames, whose entries do not move when others are added, so they stay
// valid as long as the registry.
std::vector<const FrameDef*> Registry::framesOfSheet(const std::string& sheet) const {
    std::vector<const FrameDef*> out;
    for (const auto& [name, def] : mFrames)
        if (def.sheet == sheet) out.push_back(&def);
    return out;
}

std::vector<std::string> Registry::sheets() const {
    // The map serves as a sorted set: frames sharing a sheet fall on one key.
    std::map<std::string, bool> seen;
    for (const auto& entry : mFrames) seen[entry.second.sheet] = true;
    std::vector<std::string> out;
    for (const auto& entry : seen) out.push_back(entry.first);
    return out;
}

std::vector<const FrameDef*> Registry::frames() const {
    std::vector<const FrameDef*> out;
    // Going sheet by sheet gives the order by sheet first, since mFrames itself is sorted by frame
    // name alone.
    for (const auto& sheet : sheets())
        for (const FrameDef* def : framesOfSheet(sheet)) out.push_back(def);
    return out;
}

std::vector<const ImageDef*> Registry::images() const {
    std::vector<const ImageDef*> out;
    for (const auto& entry : mImages) out.push_back(&entry.second);
    return out;
}

const FrameDef* Registry::findFrame(const std::string& name) const {
    auto it = mFrames.find(name);
    return it == mFrames.end() ? nullptr : &it->second;
}

}  // namespace assetgen
