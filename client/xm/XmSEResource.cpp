/*
 * Guards the fields of a sound effect: each setter checks its value, and on a bad one reports to
 * the library's log and returns with the old value in place. The caller gets no result to test.
 */
#include "client/xm/XmSEResource.h"

#include "client/xm/XmRootManager.h"

void CXmSEResource::SetResourceName(const std::u16string& name) {
    // An embedded null is refused because the name is later passed on as a C string, which would
    // end there.
    if (name.empty() || name.find(u'\0') != std::u16string::npos) {
        XmLog().Report(xm_error::kNameNotFound, u"CXmSEResource::SetResourceName", u"ResourceName = %s",
                       {name});
        return;
    }
    name_ = name;
}

void CXmSEResource::SetMaxDistance(uint16_t distance) {
    // Both distances start at 1, so the order of calls matters. For a range of 10 to 50,
    // SetMinDistance(10) first is refused as above 1; setting max to 50 and then min to 10 works.
    // Equal distances are allowed.
    if (distance < minDistance_) {
        XmLog().Report(xm_error::kBelowMinimum, u"CXmSEResource::SetMaxDistance",
                       u"Min Distance = %d , Set Distance = %d", {int32_t(minDistance_), int32_t(distance)});
        return;
    }
    maxDistance_ = distance;
}

void CXmSEResource::SetMinDistance(uint16_t distance) {
    if (distance > maxDistance_) {
        XmLog().Report(xm_error::kAboveMaximum, u"CXmSEResource::SetMinDistance",
                       u"Max Distance = %d , Set Distance = %d", {int32_t(maxDistance_), int32_t(distance)});
        return;
    }
    minDistance_ = distance;
}

void CXmSEResource::SetFrequency(int16_t frequency) {
    if (frequency < 0 || frequency > 100) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmSEResource::SetFrequency", u"Frequency = %d",
                       {int32_t(frequency)});
        return;
    }
    frequency_ = frequency;
}

void CXmSEResource::SetPriority(uint8_t priority) {
    if (priority > 9) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmSEResource::SetPriority", u"Priority = %d",
                       {int32_t(priority)});
        return;
    }
    priority_ = priority;
}

void CXmSEResource::SetVolmuRatio(uint8_t ratio) {
    if (ratio > 127) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmSEResource::SetVolmuRatio", u"VolumeRatio = %d",
                       {int32_t(ratio)});
        return;
    }
    volumeRatio_ = ratio;
}
