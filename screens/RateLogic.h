#pragma once

#include "engine/base/Ref.h"
#include "foundation/DateUtils.h"

class MessageBox;

/// The occasional question whether the player would rate the game, and its two answers.
///
/// The question is asked at most once per calendar day, on the seventh qualifying main-menu
/// visit (a visit with a connection, on a day after the day it was last asked), until the player
/// rates or has answered "later" three times. One object is made for each question and serves
/// as the target of its two buttons; the question's box keeps it, so it lives as long as the box.
/// Frame-loop thread only.
class RateLogic : public engine::Ref {
public:
    /// Save keys: the player rated (never ask again); the player put it off too often (never ask
    /// again); the date the question was last shown (calendar year, month 1-12, day; 1900-01-01
    /// by default); qualifying visits since; "later" answers.
    static constexpr const char* kRatedKey = "RatedGame";
    static constexpr const char* kRefusedKey = "RefusedRateGame";
    static constexpr const char* kLastYearKey = "RatedLastYear";
    static constexpr const char* kLastMonthKey = "RatedLastMonth";
    static constexpr const char* kLastDayKey = "RatedLastDay";
    static constexpr const char* kCountKey = "RateCount";
    static constexpr const char* kLaterCountKey = "LaterRateCount";
    static constexpr int kDefaultLastYear = 1900;
    static constexpr int kDefaultLastMonth = 1;
    static constexpr int kDefaultLastDay = 1;
    /// Qualifying visits that pass before the question comes (it comes on the next one).
    static constexpr int kVisitsBeforeAsking = 6;
    /// "Later" answers after which the next "later" ends the questions for good.
    static constexpr int kLatersBeforeRefusing = 2;
    /// Texts of the question.
    static constexpr const char* kTitleKey = "rate_question_title";
    static constexpr const char* kTextKey = "rate_question_text";
    static constexpr const char* kLaterKey = "button_message_rate_later";
    static constexpr const char* kNowKey = "button_message_ok";

    /// Decides whether to ask, with the platform's connectivity and today's date, and asks.
    /// Called each time the main menu is built.
    static void rateGame();
    /// The same for a given connectivity and date (the calendar date of DateUtils). Returns the
    /// question's box when it was shown, else null.
    static MessageBox* rateGame(bool online, const DateUtils::Date& today);

    /// The answer "later": one more "later" stored; the third ends the questions for good.
    void pressedLater(engine::Ref* sender);
    /// The answer "now" (answerNow with the platform's connectivity).
    void pressedNow(engine::Ref* sender);
    /// "Now" with a connection: the game's store page opens in the browser and "RatedGame" is
    /// stored. Without one: the no-connection message, nothing stored (the question comes again).
    void answerNow(bool online);

    RateLogic() = default;
};
