/*
 * Asks the player about hardware acceleration and stores the choice under "Is3D" in the registry.
 * If 3D was switched this session, there is no stored setting and 3D is not recommended but is on,
 * the player is asked whether to keep it; otherwise a switch just stores the current state. Next,
 * a recorded 3D error asks again outside screen-saver mode, and a No stores false.
 */
#include "framework/app/QuibAppBase.h"
#include "framework/display/DDInterface.h"
#include "platform/MessageBox.h"

namespace Quib
{

void QuibAppBase::AskHardwareAccelerationQuestions()
{
    if (!mDDInterface)
        return;
    const std::string caption =
        mCompanyName + " " +
        mStringTable.LookupString("HARDWARE_ACCEL_CONFIRMATION", "Hardware Acceleration Confirmation");
    // True only when the player answers Yes.
    const auto ask = [&](const char* key, const char* text)
    {
        return ShowMessageBox(mStringTable.LookupString(key, text), caption,
                              platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
    };
    if (mIs3DSwitched)
    {
        // Without a settings key the read always fails, and the tester's
        // recommendation alone decides whether the player is asked.
        bool stored = false;
        if (!mRegistry.ReadRegistryBool("Is3D", stored) && !Is3DRecommended())
        {
            if (Is3DEnabled())
            {
                const bool keep = ask("HARDWARE_ACCEL_SWITCHED_ON",
                                      "Hardware Acceleration was switched on during this session.\r\n"
                                      "If this resulted in slower performance, it should be switched off.\r\n"
                                      "Would you like to keep Hardware Acceleration switched on?");
                // The answer is applied at once, but only a Yes is stored. The return skips the
                // error question that follows.
                mDDInterface->mIs3D = keep;
                if (keep)
                    mRegistry.WriteRegistryBool("Is3D", true);
                return;
            }
        }
        else
        {
            mRegistry.WriteRegistryBool("Is3D", Is3DEnabled());
        }
    }
    // Also reached when 3D was never switched, and when the read fails with 3D already off.
    if (!gLast3DError.empty() && !IsScreenSaverMode() &&
        !ask("HARDWARE_ACCEL_NOT_WORKING",
             "Hardware Acceleration may not have been working correctly during this session.\r\n"
             "If you noticed graphics problems, you may want to turn off Hardware Acceleration.\r\n"
             "Would you like to keep Hardware Acceleration switched on?"))
        mRegistry.WriteRegistryBool("Is3D", false);
}

} // namespace Quib
