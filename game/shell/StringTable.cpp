/*
 * Holds a map from key to text, lazily creates one shared table and mirrors it in gStringTable,
 * fills it from a property file and answers lookups.
 */
#include "game/shell/StringTable.h"

#include "game/shell/PropertyFile.h"

#include <memory>

StringTable* gStringTable = nullptr;

namespace
{

std::unique_ptr<StringTable>& TableInstance()
{
    static std::unique_ptr<StringTable> instance;
    return instance;
}

} // namespace

StringTable& StringTable::GetInstance()
{
    if (!TableInstance())
    {
        // The global pointer is set together with the instance, and DeleteInstance clears both
        // together.
        TableInstance() = std::make_unique<StringTable>();
        gStringTable = TableInstance().get();
    }
    return *TableInstance();
}

void StringTable::DeleteInstance()
{
    TableInstance().reset();
    gStringTable = nullptr;
}

bool StringTable::Load(const std::string& fileName)
{
    // Each pair read is assigned, so a key seen twice keeps its later text, and keys from earlier
    // loads stay.
    return ReadPropertyFile(fileName, [this](const std::string& key, const std::string& value)
                            { mStrings[key] = value; });
}

std::string StringTable::Lookup(const std::string& key) const
{
    const auto found = mStrings.find(key);
    if (found == mStrings.end())
        return "error::not found " + key;
    return found->second;
}

void StringTable::Set(const std::string& key, const std::string& text)
{
    mStrings[key] = text;
}
