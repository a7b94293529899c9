// The record reader: the next card read into the current record (data code, keyword, column 11 and
// the whole card) and echoed under the ruler; an unreadable record is reported and skipped.
#include "deckcheck/cardck.h"
#include "deckcheck/checkers.h"
#include "layout/errors.h"
#include "layout/layout.h"

namespace deckcheck {

void echoRecord(CheckRun& run) {
    static constexpr const auto& echo = layout::compiled<" (T2,80A1)">;
    layout::Values values;
    values.addWords(run.record.card.data(), CARD_COLUMNS, 1);
    echo.write(run.listing, values);
    // Every record read is echoed here: what it holds that is not a card image is said right under it.
    cardck(run);
}

void loadck(CheckRun& run, LoadMode mode) {
    static constexpr const auto& full = layout::compiled<" (I2,T4,2A3,T11,I1,T1,80A1)">;
    static constexpr const auto& shortRead = layout::compiled<"(I2,T4,2A3,T1,80A1)">;
    static constexpr const auto& badFull = layout::compiled<" (T2,'***NON-NUMERIC CHARACTER IN COL.1,2,OR 8 TO 24')">;
    static constexpr const auto& badShort = layout::compiled<"(T2,'***NON-NUMERIC CHARACTER IN COL. 1 OR 2')">;
    static constexpr const auto& ruler = layout::compiled<
        "(/T13,5('^',11X)/T2,8('1234567890')/T11,'1',T21,'2',T31,'3',T41,'4',T51,'5',T61,'6',T71,'7',"
        "T81,'8')">;

    for (;;) {
        const layout::Record* input = run.deck->tryNextRecord();
        if (input == nullptr) {
            endOfDeck(run);
            ruler.write(run.listing);
            throw InputEnded{};
        }
        run.noteInput(*input);
        // Read into working fields first: a record that cannot be read changes nothing.
        CheckRecord next = run.record;
        layout::Targets targets;
        targets.add(next.dataCode);
        targets.addText(next.keyword1.data(), 3);
        targets.addText(next.keyword2.data(), 3);
        if (mode == LoadMode::Full) targets.add(next.column11);
        targets.addWords(next.card.data(), CARD_COLUMNS, 1);
        try {
            (mode == LoadMode::Full ? full.view() : shortRead.view()).read(*input, targets);
        } catch (const layout::FieldError&) {
            (mode == LoadMode::Full ? badFull.view() : badShort.view()).write(run.listing);
            run.listing.noteError();
            cardck(run);  // a tab in column 1 or 2 is the likely cause: named too
            continue;
        }
        run.record = next;
        echoRecord(run);
        return;
    }
}

}  // namespace deckcheck
