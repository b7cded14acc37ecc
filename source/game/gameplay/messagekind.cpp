// The message kinds: how each writes its subject and content from its parameters, when a
// message may be purged early and what its replies do.
//
// Every key a kind reads has a default, so a message with missing keys still reads; the texts
// may use only the replacements their kind sets.
#include "game/gameplay/messagekind.h"

#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/db/idlist.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamehost.h"
#include "game/gameplay/job.h"
#include "game/gameplay/message.h"
#include "game/gameplay/reward.h"
#include "game/gameplay/session.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/types.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Game
{
namespace
{
using DataUtil::Params;
using JobIds = IdList<Const::MaxNumJobs>;

/// The condition classes a police check finds fault with.
constexpr int ConditionPoor = 2;
// PoliceContent writes a condition paragraph and the "service_cost" replacement only for
// ConditionPoor and ConditionDefective, and sets "service_duration" only for ConditionDefective;
// other service classes add neither.
constexpr int ConditionDefective = 3;
/// The screen of accepted jobs, where a job is re-planned.
constexpr int JobsScreenGroup = 1;
// Passed with JobsScreenGroup and the first reschedulable job id to SwitchToScreen, so the reply
// lands on that job in the accepted jobs.
constexpr int AcceptedJobsScreen = 1;

// Follows every paragraph and every option line; an option line already ends in "\n", so it is
// followed by a second line break.
const char* const ParagraphEnd = " \n";

/// The row of the id in the table; empty when there is none.
TableRow FindRow(TableId table, int id)
{
  // Negative ids skip the lookup, so the -1 defaults the parameter readers return never reach the
  // database and simply yield an empty row.
  return id >= 0 ? TramixDb::Instance()->FindTableRow(table, id) : TableRow();
}

bool Exists(const TableRow& row)
{
  // A row counts only with a value table and a non-negative index; the empty TableRow that FindRow
  // returns fails both tests.
  return row.Values().IsValid() && row.RowIndex() >= 0;
}

const F::String& Text(const StringId& id)
{
  // StringId::Text takes a pointer; this lets the builders pass the string constants by reference.
  return StringId::Text(&id);
}

void AppendParagraph(F::String& text, const StringId& id)
{
  text += Text(id);
  text += ParagraphEnd;
}

/// The option line of option n; returns the next option's number.
int AppendOption(F::String& text, int n, const StringId& id)
{
  // For n = 0 this appends "%CHECK_0%  " plus the text, "\n" and ParagraphEnd. Returning n + 1
  // lets callers chain calls so the options are numbered 0, 1 in the order written, which are the
  // numbers the reply handlers look for in the chosen list.
  text += Message::CheckPlaceholder(n) + "  " + Text(id) + "\n" + ParagraphEnd;
  return n + 1;
}

F::String Money(float amount)
{
  return Loca::Instance()->FormatCurrency(amount);
}

F::String Whole(int value)
{
  // Plain decimal, so 3 becomes "3".
  return F::String::FromFormat("%d", value);
}

/// The localized text of the string id named by the key's value; empty for an unknown name.
F::String TextNamed(const Params& params, const char* key)
{
  // A missing key gives an empty name; a name that FromName does not know gives a null id and so
  // empty text.
  const F::String name = params.ValueOrDefault(key, F::String());
  const StringId* id = StringId::FromName(name.AsCharPtr());
  return id != nullptr ? StringId::Text(id) : F::String();
}

void Copy(const Params& params, const char* key, Params& replacements)
{
  // The replacement is set even when the key is missing, then with an empty string.
  replacements.Set(key, params.ValueOrDefault(key, F::String()));
}

void AppendGreeting(F::String& text, Params& replacements)
{
  // The greeting text is appended here, and its "player_name" replacement is set from the company
  // row, or left empty when the session has no valid company.
  text += Text(MsgGreeting);
  const Company& company = CurrentSession().GetCompany();
  replacements.Set("player_name", company.IsValid() ? company.Row().GetString(Attr::PlayerName) : F::String());
}

/// The replacements of where and when a vehicle on tour was stopped: date, time, position and
/// registration.
void SetScene(const Params& params, Params& replacements)
{
  // A message without "datetime" shows the minimum date. The same value is formatted twice, with
  // the two format codes passed to Loca::FormatDate.
  const F::DateTime date = DataUtil::GetDateTimeParam(params, "datetime", F::DateTime::MinValue);
  replacements.Set("date", Loca::FormatDate(0, date));
  replacements.Set("time", Loca::FormatDate(8, date));
  Copy(params, "position", replacements);
  Copy(params, "registration", replacements);
}

void AppendAccidentIntro(const Params& params, F::String& text, Params& replacements)
{
  // The intro paragraph comes first; the scene replacements it may use are set just after.
  AppendParagraph(text, MsgAccIntro);
  SetScene(params, replacements);
}

/// The employee's first and last name; empty when nobody is employed under the id.
F::String StaffName(int staffId)
{
  const TableRow row = FindRow(TableId::StaffHired, staffId);
  // First name, a space, then the last name, e.g. "Anna" and "Berg" give "Anna Berg".
  return Exists(row) ? row.GetString(Attr::FirstName) + " " + row.GetString(Attr::Name) : F::String();
}

/// The jobs of the list that are still open or scheduled, in list order.
JobIds ReschedulableJobs(const F::Array<int>& ids)
{
  // Built in a growable array first and copied into the fixed-size IdList at the end.
  F::Array<int> kept;
  for (int id : ids)
  {
    const TableRow row = FindRow(TableId::JobsCurrent, id);
    // Ids without a row are skipped; once MaxNumJobs ids are kept, every further id is skipped
    // too.
    if (!Exists(row) || kept.Size() >= Const::MaxNumJobs)
      continue;
    const int state = row.GetInt(Attr::JobState);
    // Only jobs whose state is before the tour are kept: ids [5, 7, 9] with 7 gone and 9 already
    // on tour give [5].
    if (JobState::IsBeforeTour(state))
      kept.Append(id);
  }
  JobIds jobs;
  jobs.Assign(kept.begin(), kept.Size());
  return jobs;
}

/// The reschedulable jobs of the planned tour; empty when the tour is gone.
JobIds ReschedulableJobsOfTour(int instanceId)
{
  const TableRow row = FindRow(TableId::Instance, instanceId);
  if (!Exists(row))
    return JobIds();
  JobIds tour;
  // The tour's job ids are stored encoded in the instance row; they are decoded and copied into an
  // array so they pass through the same filter as any other list.
  tour.Decode(row.GetString(Attr::JobIdList));
  F::Array<int> ids;
  for (int i = 0; i < tour.Size(); ++i)
    ids.Append(tour[i]);
  return ReschedulableJobs(ids);
}

/// Opens the accepted jobs at the first job when option k was chosen.
void RescheduleReply(int k, const F::Array<int>& chosen, const JobIds& jobs)
{
  // Nothing happens unless option k is among the chosen ones and at least one job is left to
  // re-plan.
  if (std::find(chosen.begin(), chosen.end(), k) != chosen.end() && !jobs.IsEmpty())
    Host::Instance()->SwitchToScreen(JobsScreenGroup, AcceptedJobsScreen, jobs[0]);
}

// Kind 0: the texts are carried in the parameters.
void PlainSubject(const Params& params, F::String& text, Params& replacements)
{
  // Every parameter becomes a replacement, so the sender's texts may use any key they pass.
  replacements = params;
  // The subject text is the raw "subject" value.
  text += params.ValueOrDefault("subject", F::String());
}

void PlainContent(const Params& params, F::String& text, Params& replacements)
{
  replacements = params;
  // The greeting is on unless "greeting" is given as false.
  if (DataUtil::GetBoolParam(params, "greeting", true))
    AppendGreeting(text, replacements);
  text += params.ValueOrDefault("content", F::String());
}

// Kind 1: texts chosen by the sender from the strings database.
void LocalizedSubject(const Params& params, F::String& text, Params& replacements)
{
  replacements = params;
  // Kind 1 differs from kind 0 only in that "subject_id" names a string id instead of carrying the
  // text.
  text += TextNamed(params, "subject_id");
}

void LocalizedContent(const Params& params, F::String& text, Params& replacements)
{
  replacements = params;
  if (DataUtil::GetBoolParam(params, "greeting", true))
    AppendGreeting(text, replacements);
  text += TextNamed(params, "content_id");
}

// Kind 2: a police check.
void PoliceSubject(const Params& params, F::String& text, Params& replacements)
{
  // Only "registration" is set for the subject template.
  text += Text(MsgPoliceSubject);
  Copy(params, "registration", replacements);
}

/// The fine, the service time and the jobs that a busted check's options act on.
struct PoliceOutcome
{
  // The jobs are looked up only when there is a service time. This reads the already set duration,
  // which works only because duration is declared before jobs; reordering the fields would make
  // jobs read an unset value.
  explicit PoliceOutcome(const Params& params) :
    fine(DataUtil::GetFloatParam(params, "fine", 0.0f)),
    duration(DataUtil::GetFloatParam(params, "service_duration", 0.0f)),
    jobs(duration > 0.0f ? ReschedulableJobsOfTour(DataUtil::GetIntParam(params, "instance_id", -1)) : JobIds())
  {
  }
  // The fine option, when shown, takes number 0, so rescheduling moves to 1: a fine of 500 gives
  // fine 0 and reschedule 1, no fine gives reschedule 0. This matches the order PoliceContent
  // appends them in.
  int RescheduleOption() const { return this->fine > 0.0f ? 1 : 0; }

  float fine;
  float duration;
  JobIds jobs;
};

void PoliceContent(const Params& params, F::String& text, Params& replacements)
{
  AppendGreeting(text, replacements);
  AppendParagraph(text, MsgPoliceHeader);
  SetScene(params, replacements);
  if (!DataUtil::GetBoolParam(params, "busted", false))
  {
    text += Text(MsgPoliceOk);
    return;
  }
  AppendParagraph(text, MsgPoliceBusted);
  const int condition = DataUtil::GetIntParam(params, "vehicle_condition", 0);
  // The vehicle condition must be one of the condition classes.
  F_ASSERT_MSG(Condition::IsServiceClass(condition), "the condition is one of the condition classes");
  const PoliceOutcome outcome(params);
  if (condition == ConditionPoor || condition == ConditionDefective)
  {
    AppendParagraph(text, condition == ConditionPoor ? MsgPoliceConditionPoor : MsgPoliceConditionDefective);
    replacements.Set("service_cost", Money(DataUtil::GetFloatParam(params, "service_cost", 0.0f)));
  }
  if (condition == ConditionDefective)
    replacements.Set("service_duration", Whole(static_cast<int>(std::floor(outcome.duration / 24.0f + 0.5f))));
  const struct
  {
    const char* key;
    const StringId& text;
  } findings[] = {
    {"speeding", MsgPoliceSpeeding},
    {"driving_time", MsgPoliceDrivingTime},
    {"hazardous", MsgPoliceHazardous},
    {"cargo_safety", MsgPoliceCargoSafety},
  };
  // Each finding flagged true in the parameters adds its paragraph, in the table's order.
  for (const auto& finding : findings)
  {
    if (DataUtil::GetBoolParam(params, finding.key, false))
      AppendParagraph(text, finding.text);
  }
  int options = 0;
  if (outcome.fine > 0.0f)
  {
    AppendParagraph(text, MsgPoliceFine);
    replacements.Set("fine", Money(outcome.fine));
    options = AppendOption(text, options, MsgPoliceOptFine);
  }
  // Rescheduling is offered only when a service time exists and the tour still has jobs to
  // re-plan; these jobs are looked up anew each time the text is built.
  if (outcome.duration > 0.0f && !outcome.jobs.IsEmpty())
    options = AppendOption(text, options, MsgPoliceOptReschedule);
  // The reply button is written only when at least one option was.
  if (options > 0)
    text += Message::ButtonPlaceholder();
}

void PoliceReply(const Params& params, const F::Array<int>& chosen)
{
  const PoliceOutcome outcome(params);
  // Option 0 is the fine option only when a fine exists, the same test PoliceContent uses before
  // writing it.
  if (outcome.fine > 0.0f && std::find(chosen.begin(), chosen.end(), 0) != chosen.end())
  {
    const int driverId = DataUtil::GetIntParam(params, "driver_id", -1);
    // The loyalty change needs the driver to still be employed, and it runs inside its own
    // transaction.
    if (Exists(FindRow(TableId::StaffHired, driverId)))
    {
      TramixDb::Transaction transaction;
      Staff(driverId).ChangeLoyalty(1);
    }
    Params transfer;
    Copy(params, "registration", transfer);
    // The fine is queued as a negative amount, with the registration passed along in the
    // transfer's parameters.
    CurrentSession().QueueCashTransfer(-outcome.fine, AccPoliceFine, transfer, F::DateTime::MinValue);
  }
  if (outcome.duration > 0.0f)
    RescheduleReply(outcome.RescheduleOption(), chosen, outcome.jobs);
}

// Kinds 3 to 5: accidents.
void AccidentSubject(const Params& params, F::String& text, Params& replacements)
{
  text += Text(MsgAccSubject);
  Copy(params, "registration", replacements);
}

void SetServiceCost(const Params& params, Params& replacements)
{
  replacements.Set("service_cost", Money(DataUtil::GetFloatParam(params, "service_cost", 0.0f)));
}

F::String DriverKey(int n, const char* suffix)
{
  // DriverKey(2, "name") gives "driver2_name".
  return F::String::FromFormat("driver%d_", n) + suffix;
}

void MinorAccidentContent(const Params& params, F::String& text, Params& replacements)
{
  AppendGreeting(text, replacements);
  AppendAccidentIntro(params, text, replacements);
  replacements.Set("severity", Text(MsgAccMinorDesc));
  AppendParagraph(text, MsgAccMinor);
  SetServiceCost(params, replacements);
  // Unlike the police check, the duration is truncated as is: 2.9 gives "2".
  replacements.Set("service_duration", Whole(static_cast<int>(DataUtil::GetFloatParam(params, "service_duration", 0.0f))));
}

void MajorAccidentContent(const Params& params, F::String& text, Params& replacements)
{
  AppendGreeting(text, replacements);
  AppendAccidentIntro(params, text, replacements);
  replacements.Set("severity", Text(MsgAccMajorDesc));
  int drivers = 0;
  int injured = 0;
  // The loop stops at the first driver without a name, so a second driver counts only after a
  // first one.
  for (int n = 1; n <= 2; ++n)
  {
    const F::String name = params.ValueOrDefault(DriverKey(n, "name"), F::String());
    if (name.IsEmpty())
      break;
    ++drivers;
    if (DataUtil::GetBoolParam(params, DriverKey(n, "injured"), false))
      replacements.Set("name" + Whole(++injured), name);
  }
  // One driver gives the single-driver paragraph; with two drivers, one injured gives the
  // one-driver paragraph and two the both-drivers paragraph.
  if (injured > 0)
    AppendParagraph(text, drivers == 1   ? MsgAccSingleDriverInjured
                          : injured == 1 ? MsgAccOneDriverInjured
                                         : MsgAccBothDriversInjured);
  // A total loss ends the content here: no service, cargo or rescheduling text follows.
  if (DataUtil::GetBoolParam(params, "total_loss", false))
  {
    AppendParagraph(text, MsgAccTotalLoss);
    return;
  }
  AppendParagraph(text, MsgAccService);
  SetServiceCost(params, replacements);
  const int cargoLoss = DataUtil::GetIntParam(params, "cargo_loss", 0);
  // Only 1 (some) and 2 (all) add a cargo paragraph; any other value adds none.
  if (cargoLoss == 1 || cargoLoss == 2)
    AppendParagraph(text, cargoLoss == 1 ? MsgAccSomeCargoDestroyed : MsgAccAllCargoDestroyed);
  // The option is offered while the tour still has jobs before their tour, and disappears once it
  // has none.
  if (!ReschedulableJobsOfTour(DataUtil::GetIntParam(params, "instance_id", -1)).IsEmpty())
  {
    AppendOption(text, 0, MsgAccOptReschedule);
    text += Message::ButtonPlaceholder();
  }
}

void MajorAccidentReply(const Params& params, const F::Array<int>& chosen)
{
  // Option 0 is the rescheduling option MajorAccidentContent writes, and the jobs are looked up
  // again at reply time.
  RescheduleReply(0, chosen, ReschedulableJobsOfTour(DataUtil::GetIntParam(params, "instance_id", -1)));
}

void DisastrousAccidentContent(const Params& params, F::String& text, Params& replacements)
{
  // Unlike the other accident kinds, this content starts without a greeting.
  AppendAccidentIntro(params, text, replacements);
  replacements.Set("severity", Text(MsgAccDisastrousDesc));
  F::Array<F::String> dead;
  F::Array<F::String> others;
  for (int n = 1; n <= 2; ++n)
  {
    // A driver is counted by its id, not its name; the first missing id ends the loop.
    if (DataUtil::GetIntParam(params, DriverKey(n, "id"), -1) == -1)
      break;
    const F::String name = params.ValueOrDefault(DriverKey(n, "name"), F::String());
    (DataUtil::GetBoolParam(params, DriverKey(n, "dead"), false) ? dead : others).Append(name);
  }
  const int drivers = dead.Size() + others.Size();
  // Dead drivers are numbered before the others: driver 1 alive and driver 2 dead give "name1" =
  // driver 2 and "name2" = driver 1, so "name1" is a dead driver whenever one died.
  F::Array<F::String> names = dead;
  for (const F::String& name : others)
    names.Append(name);
  for (int i = 0; i < names.Size(); ++i)
    replacements.Set("name" + Whole(i + 1), names[i]);
  // Without drivers no driver paragraph is written; with two, any death selects the
  // one-driver-dead paragraph.
  if (drivers == 1)
    AppendParagraph(text, dead.IsEmpty() ? MsgAccXLSingleDriverInjured : MsgAccXLSingleDriverDead);
  else if (drivers == 2)
    AppendParagraph(text, dead.IsEmpty() ? MsgAccXLBothDriversInjured : MsgAccXLOneDriverDead);
  // Every disastrous accident ends with the total-loss paragraph.
  AppendParagraph(text, MsgAccXLTotalLoss);
}

// Kind 6: a sick note.
void SicknessSubject(const Params& params, F::String& text, Params& replacements)
{
  text += Text(MsgSickNoteSubject);
  Copy(params, "name", replacements);
}

JobIds SickJobs(const Params& params)
{
  // Only the first two jobs of the list count.
  F::Array<int> ids = DataUtil::GetIdArrayParam(params, "job_id_list", F::Array<int>());
  // Trimming before filtering means a job past the limit never takes the place of an earlier one
  // that has left its before-tour state.
  while (ids.Size() > Const::MaxNumJobs)
    ids.RemoveBack();
  return ReschedulableJobs(ids);
}

void SicknessContent(const Params& params, F::String& text, Params& replacements)
{
  AppendParagraph(text, MsgSickNoteMain);
  Copy(params, "name", replacements);
  replacements.Set("sick_from", Loca::FormatDate(0, DataUtil::GetDateTimeParam(params, "sick_from", F::DateTime::MinValue)));
  // The stored date is the first day back at work; the note names the last sick day. A note
  // without the date keeps the minimum, which has no day before it.
  F::DateTime until = DataUtil::GetDateTimeParam(params, "sick_until", F::DateTime::MinValue);
  // The test also leaves a date exactly one day past the minimum unchanged.
  if (until > F::DateTime::MinValue + F::TimeSpan(1, 0, 0, 0))
    until = until + F::TimeSpan(-1, 0, 0, 0);
  replacements.Set("sick_until", Loca::FormatDate(0, until));
  const JobIds jobs = SickJobs(params);
  // No job left adds neither a paragraph nor the rescheduling option.
  if (jobs.Size() == 1)
    AppendParagraph(text, MsgSickNoteSingleJob);
  else if (jobs.Size() == 2)
  {
    AppendParagraph(text, MsgSickNoteMultipleJobs);
    replacements.Set("num_jobs", Whole(2));
  }
  if (!jobs.IsEmpty())
  {
    AppendOption(text, 0, MsgSickNoteOptReschedule);
    text += Message::ButtonPlaceholder();
  }
}

void SicknessReply(const Params& params, const F::Array<int>& chosen)
{
  // Option 0 is the only option SicknessContent writes, and the jobs are filtered again at reply
  // time.
  RescheduleReply(0, chosen, SickJobs(params));
}

// Kind 7: employees who started work.
F::Array<int> NewStaffIds(const Params& params)
{
  return DataUtil::GetIdArrayParam(params, "staff_id_list", F::Array<int>());
}

/// The names of the listed employees who are still employed.
F::Array<F::String> NewStaffNames(const F::Array<int>& ids)
{
  F::Array<F::String> names;
  for (int id : ids)
  {
    const F::String name = StaffName(id);
    // Ids of employees who have left give an empty name and are skipped.
    if (!name.IsEmpty())
      names.Append(name);
  }
  return names;
}

void StaffListSubject(const Params&, F::String& text, Params&)
{
  text += Text(MsgNewStaffSubject);
}

void StaffListContent(const Params& params, F::String& text, Params& replacements)
{
  const F::Array<int> ids = NewStaffIds(params);
  F_ASSERT_MSG(ids.Size() >= 1, "the message names at least one id");
  const F::Array<F::String> names = NewStaffNames(ids);
  // One name fills the "name" replacement; two or more are appended directly as " - name" lines
  // after the paragraph; no names leave the content empty.
  if (names.Size() == 1)
  {
    AppendParagraph(text, MsgNewStaffSingle);
    replacements.Set("name", names[0]);
  }
  else if (names.Size() >= 2)
  {
    AppendParagraph(text, MsgNewStaffMultiple);
    for (const F::String& name : names)
      text += " - " + name + "\n";
  }
}

// A list without ids is as pointless as one whose employees have left: the purge removes it
// rather than stopping on the assertion of the content.
bool StaffStillEmployed(const Params& params, bool)
{
  // The replied flag plays no part; the message stays valid while at least one listed employee is
  // still employed.
  return !NewStaffNames(NewStaffIds(params)).IsEmpty();
}

// Kind 8: the result of a job.
void AddJobReplacements(int jobId, const F::String& text, Params& replacements)
{
  const TableRow job = FindRow(TableId::JobsDone, jobId);
  // Only jobs already in the done table give replacements; otherwise the template keeps its
  // placeholders unfilled.
  if (!Exists(job))
    return;
  // Looks for the key anywhere in the template, not only inside a placeholder. Each value, with
  // its assertions, is computed only when the text mentions it, so a text about a penalty never
  // checks for a positive payment.
  auto quoted = [&text](const char* key) { return std::strstr(text.AsCharPtr(), key) != nullptr; };
  const float payment = job.GetFloat(Attr::PaymentActual);
  if (quoted("client"))
    replacements.Set("client", FindRow(TableId::Clients, job.GetInt(Attr::ClientId)).GetString(Attr::Name));
  if (quoted("cargo_desc"))
  {
    const Cargo cargo(CargoType::FromString(job.GetString(Attr::CargoType)), CargoUnit::FromString(job.GetString(Attr::Unit)),
                      job.GetBool(Attr::Hazardous), job.GetBool(Attr::Perishable));
    F::String desc = cargo.ToString(job.GetFloat(Attr::Amount));
    // The space separates the formatted amount from the stored description; when the formatted
    // part is empty, only the description is used.
    if (!desc.IsEmpty())
      desc += " ";
    replacements.Set("cargo_desc", desc + job.GetString(Attr::CargoDesc));
  }
  if (quoted("delivery_date"))
    replacements.Set("delivery_date", Loca::FormatDate(0, job.GetDateTime(Attr::DeliveryDateUntil)));
  if (quoted("payment_sum"))
  {
    F_ASSERT_MSG(payment > 0.0f, "a payment message names a positive payment");
    replacements.Set("payment_sum", Money(payment));
  }
  if (quoted("extra_costs"))
  {
    const float paymentOrig = job.GetFloat(Attr::Payment);
    // The extra costs are what the late delivery took off the payment: 1000 offered and 800 paid
    // give 200.
    const float extraCosts = paymentOrig - payment;
    F_ASSERT_MSG(payment > 0.0f, "a late-payment message names a positive payment");
    F_ASSERT_MSG(paymentOrig > 0.0f, "a late-payment message names the original payment");
    F_ASSERT_MSG(extraCosts > 0.0f, "a late-payment message names positive extra costs");
    replacements.Set("extra_costs", Money(extraCosts));
  }
  if (quoted("contract_penalty"))
  {
    // A penalty is stored as a negative actual payment: -300 is shown as 300.
    const float penalty = -payment;
    F_ASSERT_MSG(penalty > 0.0f, "a penalty message names a positive penalty");
    replacements.Set("contract_penalty", Money(penalty));
  }
  if (quoted("cancel_fine"))
  {
    // Like the penalty, the fine is the negated actual payment.
    const float cancelFine = -payment;
    F_ASSERT_MSG(cancelFine > 0.0f, "a cancel message names a positive fine");
    replacements.Set("cancel_fine", Money(cancelFine));
  }
}

void JobSubject(const Params& params, F::String& text, Params& replacements)
{
  // The localized subject must be written first: the job replacements look into that text, and
  // being set after the copied parameters they replace any parameter of the same key.
  LocalizedSubject(params, text, replacements);
  AddJobReplacements(DataUtil::GetIntParam(params, "job_id", -1), text, replacements);
}

void JobContent(const Params& params, F::String& text, Params& replacements)
{
  // Same order as JobSubject, for the content template.
  LocalizedContent(params, text, replacements);
  AddJobReplacements(DataUtil::GetIntParam(params, "job_id", -1), text, replacements);
}

// Kind 9: a bought reward; its texts are the reward's own.
Reward RewardOf(const Params& params)
{
  // The reward is found by the "id" parameter in the session's reward manager.
  return Reward(*CurrentSession().GetRewardManager(), DataUtil::GetIntParam(params, "id", -1));
}

void RewardSubject(const Params& params, F::String& text, Params&)
{
  // A reward's texts need no replacements, so the replacements stay empty.
  text += RewardOf(params).Subject();
}

void RewardContent(const Params& params, F::String& text, Params&)
{
  text += RewardOf(params).MessageText();
}
} // namespace

// Entries are indexed by MessageKind::Code, so their order must follow the enum. Only kind 7 has a
// validity check, and only kinds 2, 4 and 6 have reply handlers.
const MessageKindCallbacks MessageKindCallbacks::Table[MessageKind::Count] = {
  {PlainSubject, PlainContent, nullptr, nullptr},
  {LocalizedSubject, LocalizedContent, nullptr, nullptr},
  {PoliceSubject, PoliceContent, nullptr, PoliceReply},
  {AccidentSubject, MinorAccidentContent, nullptr, nullptr},
  {AccidentSubject, MajorAccidentContent, nullptr, MajorAccidentReply},
  {AccidentSubject, DisastrousAccidentContent, nullptr, nullptr},
  {SicknessSubject, SicknessContent, nullptr, SicknessReply},
  {StaffListSubject, StaffListContent, StaffStillEmployed, nullptr},
  {JobSubject, JobContent, nullptr, nullptr},
  {RewardSubject, RewardContent, nullptr, nullptr},
};
} // namespace Game
