import QtQuick 2.12
import QtTest 1.12
import "qrc:/js/pubfun.js" as Pubfun
import "../common"

// The date texts in the time zone the run was started in (TZ, one run per
// zone of TIMEZONES): every day of a year reads back to itself, and the
// times the clock skips or repeats read as one moment each.
KeyloftTestCase {
    id: idCase
    name: "DateReader"

    // The day of 2024 on which each zone's clock moved forward.
    readonly property var springForward: ({
        "Asia/Beirut": "2024-03-31", "America/Santiago": "2024-09-08",
        "Atlantic/Azores": "2024-03-31", "Africa/Cairo": "2024-04-26",
        "America/Havana": "2024-03-10", "Europe/Berlin": "2024-03-31"
    })

    function pad(n) {
        return (n < 10 ? "0" : "") + n
    }

    // The text of a moment given as UTC fields (a local wall time).
    function wallText(wall) {
        var d = new Date(wall)
        return d.getUTCFullYear() + "-" + pad(d.getUTCMonth() + 1) + "-" + pad(d.getUTCDate()) + " "
                + pad(d.getUTCHours()) + ":" + pad(d.getUTCMinutes()) + ":" + pad(d.getUTCSeconds())
    }

    function offsetAt(ms) {
        return new Date(ms).getTimezoneOffset()
    }

    // The run is in its zone, and the script engine follows it: the clock
    // moved on the zone's day.
    function test_zoneInForce() {
        verify(testTimeZone !== "", "TZ not set: run through a TIMEZONES marker")
        var day = springForward[testTimeZone]
        verify(day !== undefined, "no day known for " + testTimeZone)
        var noon = Date.UTC(2024, Number(day.substring(5, 7)) - 1, Number(day.substring(8, 10)), 12)
        verify(offsetAt(noon - 86400000) > offsetAt(noon + 86400000),
               testTimeZone + ": no change of the clock around " + day)
    }

    function test_everyDayOfTheYear_data() {
        return [{ tag: "10:00", time: "10:00:00" }, { tag: "23:30", time: "23:30:00" }]
    }
    function test_everyDayOfTheYear(data) {
        var wrong = []
        var last = 0
        for (var day = Date.UTC(2024, 0, 1); day < Date.UTC(2025, 0, 1); day += 86400000) {
            var text = wallText(day).substring(0, 11) + data.time
            var ms = Pubfun.dateTimeStrToMillisec(text)
            var back = ms ? Pubfun.millisecToDateTimeSecStr(ms) : "no date"
            if (back !== text)
                wrong.push(text + " -> " + back)
            else if (Pubfun.dateTimeStrRemoveSec(text) !== text.substring(0, 16))
                wrong.push(text + " shown as " + Pubfun.dateTimeStrRemoveSec(text))
            else if (last && (ms - last < 23 * 3600000 || ms - last > 25 * 3600000))
                wrong.push(text + " " + (ms - last) / 3600000 + " h after the day before")
            last = ms
        }
        compare(wrong, [])
    }

    // Each change of the clock in 2024, found in this zone: a time of the
    // skipped hour reads as the moment it would have been without the
    // change (so it shows later by the change); a time of the repeated
    // hour as its first moment.
    function test_changesOfTheClock() {
        var changes = 0
        for (var t = Date.UTC(2024, 0, 1); t < Date.UTC(2025, 0, 1); t += 3600000) {
            var before = offsetAt(t)
            if (offsetAt(t + 3600000) === before)
                continue
            // The first minute at the new offset.
            var lo = t, hi = t + 3600000
            while (hi - lo > 60000) {
                var mid = lo + Math.floor((hi - lo) / 120000) * 60000
                if (offsetAt(mid) === before)
                    lo = mid
                else
                    hi = mid
            }
            var after = offsetAt(hi)
            var gap = (before - after) * 60000
            // Half-way into the hour the wall clock skips or repeats.
            var wall = hi - before * 60000 + gap / 2
            var text = wallText(wall)
            var ms = Pubfun.dateTimeStrToMillisec(text)
            compare(ms, wall + before * 60000, text)
            if (gap > 0) {
                compare(Pubfun.millisecToDateTimeSecStr(ms), wallText(wall + gap), text)
            } else {
                compare(Pubfun.millisecToDateTimeSecStr(ms), text)
                compare(Pubfun.millisecToDateTimeSecStr(ms - gap), text, text + ", its second moment")
            }
            ++changes
        }
        compare(changes, 2)
    }
}
