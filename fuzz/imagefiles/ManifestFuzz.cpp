/*
 * Reads the input, saved as an XML file, as a resource manifest, then counts, loads and unloads
 * each group it declared. The host and font factory give back no images, surfaces, sounds or
 * fonts. So every load fails, and the code exercised is the manifest reading and the walk over the
 * groups.
 */
#include "FuzzFile.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceFontFactory.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourceManagerHost.h"
#include "fuzz/FuzzTarget.h"

namespace
{

// Loads nothing: every load fails, so reading and the group walk are what get exercised.
class NullFonts : public Quib::ResourceFontFactory
{
public:
    std::unique_ptr<Quib::Font> CreateSysFont(const Quib::SysFontStyle&) override { return nullptr; }
    std::unique_ptr<Quib::Font> CreateImageFont(const std::string&) override { return nullptr; }
    std::unique_ptr<Quib::Font> CreateImageFont(Quib::Image*, const std::string&) override { return nullptr; }
    void ApplyTags(Quib::Font&, const std::vector<std::string>&) override {}
};

// Reports every shared image as new but hands back an empty handle, and answers that 3D is off and
// that no image has a surface.
class NullHost : public Quib::ResourceManagerHost
{
public:
    Quib::SharedImageHandle GetSharedImage(const std::string&, const std::string&, bool* isNew) override
    {
        *isNew = true;
        return {};
    }
    std::unique_ptr<Quib::MemoryImage> LoadImage(const std::string&) override { return nullptr; }
    bool Is3DEnabled() override { return false; }
    bool HasSurface(Quib::MemoryImage*) override { return false; }
    void SetWantsSurface(Quib::MemoryImage*) override {}
    Quib::SoundManager* GetSoundManager() override { return nullptr; }
    Quib::ResourceFontFactory* GetFontFactory() override { return &mFonts; }

    NullFonts mFonts;
};

class WalkingManager : public Quib::ResourceManager
{
public:
    using ResourceManager::ResourceManager;

    void LoadEveryGroup()
    {
        // Copies the group names out first, so the group calls below do not run while mResGroupMap
        // is being iterated.
        std::vector<std::string> names;
        for (const auto& [name, list] : mResGroupMap)
            names.push_back(name);
        for (const std::string& name : names)
        {
            CountGroupResources(name);
            LoadGroup(name);
            UnloadGroup(name);
        }
    }
};

} // namespace

ORVELLAN_FUZZ_TARGET(manifest)
{
    NullHost host;
    WalkingManager manager(&host);
    manager.ReadManifest(WriteFuzzInput(data, size, ".xml"));
    manager.LoadEveryGroup();
    return 0;
}
