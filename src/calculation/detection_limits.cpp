/*
 * Loads the detection limits from the settings file and hands the heights out in drawing units.
 * getDefaults walks to one configuration item and reads its properties in turn; a single status
 * runs through the walk, so the first path that fails ends the reading and is reported.
 */
#include "calculation/calculation_manager.hpp"

#include "calculation/current_calculation.hpp"
#include "framework/xml_filler.hpp"

#include <algorithm>

namespace {

constexpr int kDetectionItem = 11;
constexpr int kFloorCeilingLimit = 111;
constexpr int kDoorThresholdLimit = 112;
constexpr int kTopCeilingFactor = 113;
constexpr int kCeilingTopLimit = 114;

void readValue(VyrDbXmlSettingsFiller& file, double& metres)
{
    // A value that cannot be read leaves the limit as it was. Otherwise 2500 becomes 1000, and -3
    // or a NaN becomes 0.
    constexpr double kHighest = 1000;
    if (double value = 0; succeeded(file.readDouble(VyrDbXmlSettingsFiller::kValue, value)))
        metres = value > 0 ? std::min(value, kHighest) : 0;
}

void readValue(VyrDbXmlSettingsFiller& file, std::uint16_t& percentage)
{
    constexpr std::uint16_t kAll = 100;
    if (std::uint16_t value = 0; succeeded(file.readUInt16(VyrDbXmlSettingsFiller::kValue, value)))
        percentage = std::min(value, kAll);
}

} // namespace

ErrorStatus VyrDbRbkCalculationManager::getDefaults()
try {
    VyrDbXmlSettingsFiller file(VyrDbXmlSettingsFiller::kConfigFile);
    ErrorStatus status = file.loadSettings();
    if (succeeded(status))
        status = file.pushXPath(VyrDbXmlSettingsFiller::configItemStep(kDetectionItem));

    const auto read = [&](int property, auto& value) {
        if (succeeded(status))
            status = file.pushXPath(VyrDbXmlSettingsFiller::propertyStep(property));
        // Popped only after a successful push, so the next property starts from the item again. An
        // unreadable value does not touch the status, and the later properties are still read.
        if (succeeded(status)) {
            readValue(file, value);
            file.popXPath();
        }
    };
    read(kFloorCeilingLimit, mFloorCeilingDetectionHeightLimit);
    read(kDoorThresholdLimit, mDoorThresholdDetectionHeightLimit);
    read(kTopCeilingFactor, mTopCeilingFactor);
    read(kCeilingTopLimit, mCeilingDetectionTopHeightLimit);
    return status;
} catch (...) {
    // Limits read before the exception keep their new values.
    return ErrorStatus::unreadableValue;
}

double VyrDbRbkCalculationManager::getFloorCeilingDetectionHeightLimit() const
{
    // Kept in metres and converted at each call.
    return inDrawingUnits(mFloorCeilingDetectionHeightLimit);
}

double VyrDbRbkCalculationManager::getDoorThresholdDetectionHeightLimit() const
{
    return inDrawingUnits(mDoorThresholdDetectionHeightLimit);
}

double VyrDbRbkCalculationManager::getCeilingDetectionTopHeightLimit() const
{
    return inDrawingUnits(mCeilingDetectionTopHeightLimit);
}
