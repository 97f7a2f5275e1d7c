/*
 * Checks the order in which ObjectsManager updates, advances, draws, reports and deletes its
 * objects. Probes and the scene write a word for each event into one log, and a case compares the
 * whole log with an expected line, so a missing, extra or misplaced step fails alike. RunCases
 * builds a scene, lets the case fill it, runs the passes and compares. The first test has mostly
 * plain passes; the second has objects and listeners that call back into the list while it is at
 * work.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/graphics/Graphics.h"
#include "fx/DrawObject.h"
#include "fx/ObjectsManager.h"
#include "fx/ObjectsManagerListener.h"

namespace {

using Lumo::DrawObject;
using Lumo::Graphics;
using Lumo::ObjectsManager;

// What happened, in order, as short words: "+A" added, "uA" updated, "aA" advanced, "dA"
// drawn, "tA" drawn transformed, "-A" reported removed, "~A" deleted, "emptied", and "|"
// before each pass.
struct Scene;

// An object that lives for a number of updates (0: dead from the start) and may act
// during its update.
class Probe : public DrawObject {
 public:
  Probe(Scene& scene, std::string name, int life, int mode);
  ~Probe() override;
  void Update() override;
  void Advance(float) override;
  void Draw(Graphics&) override;
  void DrawTransformed(Graphics&) override;

  const std::string& Name() const { return name_; }

  // Runs inside Update, after the u word and before the life is counted down, so what it does to
  // the list lands in the log right after that word.
  std::function<void()> onUpdate;

 private:
  Scene& scene_;
  std::string name_;
  int life_;
};

struct Scene : Lumo::ObjectsManagerListener {
  Scene() { list.SetListener(this); }

  // Words are joined by one space with none at the front, so the log can match the expected text
  // exactly.
  void Note(const std::string& word) { log += (log.empty() ? "" : " ") + word; }
  Probe& Add(const std::string& name, int life = 99, int mode = DrawObject::kDrawPlain, int delay = 0) {
    auto probe = std::make_unique<Probe>(*this, name, life, mode);
    // Taken before the pointer is moved into the list. The object itself stays where it is, so the
    // reference holds until the list deletes it.
    Probe& added = *probe;
    list.Add(std::move(probe), delay);
    return added;
  }
  // The cast is valid because the scene's list gets nothing but Probes, through Add.
  static std::string NameOf(DrawObject& object) { return static_cast<Probe&>(object).Name(); }

  void OnObjectAdded(DrawObject& object) override { Note("+" + NameOf(object)); }
  // The object is still alive during the report, so its name can be read; its ~ word follows
  // later. The - word goes in before the callback, so whatever the callback causes comes after it.
  void OnObjectRemoved(DrawObject& object) override {
    Note("-" + NameOf(object));
    if (onRemoved) onRemoved();
  }
  void OnListEmptied() override {
    Note("emptied");
    if (onEmptied) onEmptied();
  }

  // A pass as the play screen runs it: update, advance, draw.
  void Pass() {
    Note("|");
    // A phase goes through the whole list before the next begins. Removal belongs to the update
    // phase, so an object that dies there is not advanced or drawn in that pass.
    list.Update();
    list.Advance(1.0f);
    list.Draw(graphics);
  }

  std::string log;
  Graphics graphics;
  std::function<void()> onRemoved;
  std::function<void()> onEmptied;
  // Last, so that it goes first: its objects report their deletion into a living log.
  ObjectsManager list;
};

// Probe's functions come after Scene because they call Note, which needs Scene's full definition.
Probe::Probe(Scene& scene, std::string name, int life, int mode) : scene_(scene), name_(std::move(name)), life_(life) {
  drawMode = mode;
  // A life of 0 is dead at once, yet the list still updates it one time. That takes the count to
  // -1, which the <= 0 in Update covers too.
  dead = life_ == 0;
}
Probe::~Probe() { scene_.Note("~" + name_); }
void Probe::Update() {
  scene_.Note("u" + name_);
  if (onUpdate) onUpdate();
  if (--life_ <= 0) dead = true;
}
void Probe::Advance(float) { scene_.Note("a" + name_); }
void Probe::Draw(Graphics&) { scene_.Note("d" + name_); }
void Probe::DrawTransformed(Graphics&) { scene_.Note("t" + name_); }

// setUp runs before the first pass, so the words it causes stand before the first bar in expected.
struct ListCase {
  const char* name;
  std::function<void(Scene&)> setUp;
  int passes;
  const char* expected;
};

void RunCases(const ListCase* begin, const ListCase* end) {
  for (const ListCase* c = begin; c != end; ++c) {
    Scene scene;
    c->setUp(scene);
    for (int pass = 0; pass < c->passes; ++pass) scene.Pass();
    // Compared while the scene still lives: the ~ words of objects left in the list come when it
    // is destroyed, so the expected texts do not have them.
    EXPECT_EQ(scene.log, c->expected) << c->name;
  }
}

TEST(ObjectsManagerTest, PassesUpdateAdvanceDrawAndRemoveAsTheOwnerExpects) {
  // A delay of 2 makes the first pass silent; in the second the object is advanced and drawn, and
  // in the third it is updated too. In the draw mode case C has a life of 2 and mode 7: the first
  // pass updates and advances it but leaves no d or t word, and its removal in the second comes
  // before A and B advance.
  const ListCase cases[] = {
      {"an empty list reports nothing", [](Scene&) {}, 2, "| |"},
      {"a delay of 2 holds the object back two updates, then draws it before its first update",
       [](Scene& s) { s.Add("A", 99, DrawObject::kDrawPlain, 2); }, 3, "+A | | aA dA | uA aA dA"},
      {"a delay below 0 counts as 0", [](Scene& s) { s.Add("A", 99, DrawObject::kDrawPlain, -3); }, 1, "+A | uA aA dA"},
      {"two deaths in one pass: two removals in order, then one emptied report",
       [](Scene& s) {
         s.Add("A", 1);
         s.Add("B", 1);
       },
       2, "+A +B | uA -A ~A uB -B ~B emptied |"},
      {"dead before its first update: updated once, removed in the first pass, never drawn",
       [](Scene& s) { s.Add("A", 0); }, 1, "+A | uA -A ~A emptied"},
      {"draw modes 0, 1 and 7: plain, transformed, not drawn but updated and removed",
       [](Scene& s) {
         s.Add("A", 99, 0);
         s.Add("B", 99, 1);
         s.Add("C", 2, 7);
       },
       2, "+A +B +C | uA uB uC aA aB aC dA tB | uA uB uC -C ~C aA aB dA tB"},
      {"Clear deletes in order without a report",
       [](Scene& s) {
         s.Add("A");
         s.Add("B");
         s.list.Clear();
       },
       1, "+A +B ~A ~B |"},
      {"an object added during a pass is updated in it",
       [](Scene& s) {
         Probe& a = s.Add("A");
         a.onUpdate = [&s, &a] {
           a.onUpdate = nullptr;
           s.Add("B");
         };
       },
       1, "+A | uA +B uB aA aB dA dB"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// The frame loop may run inside an update (a modal dialog opened by a listener), and a
// level start clears the lists: the list stays sound, and the sanitizers watch.
TEST(ObjectsManagerTest, UpdatesThatReachBackIntoTheirOwnListStaySound) {
  // Two rules explain the first four texts. An object whose own Update is still running is kept
  // until that returns: when A clears the list, ~B comes at once and ~A afterwards, even after +C.
  // And such an object is skipped by a nested pass, while the others are updated there and again
  // by the outer pass, hence uB twice.
  const ListCase cases[] = {
      {"an object that clears its list goes once its update has returned",
       [](Scene& s) {
         Probe& a = s.Add("A");
         s.Add("B");
         a.onUpdate = [&s] { s.list.Clear(); };
       },
       1, "+A +B | uA ~B ~A"},
      {"an object that clears its list and adds another: the new one is updated in the pass",
       [](Scene& s) {
         Probe& a = s.Add("A");
         s.Add("B");
         a.onUpdate = [&s] {
           s.list.Clear();
           s.Add("C");
         };
       },
       1, "+A +B | uA ~B +C ~A uC aC dC"},
      {"an object that runs a pass inside its update is not updated again by it",
       [](Scene& s) {
         Probe& a = s.Add("A");
         s.Add("B");
         a.onUpdate = [&s, &a] {
           a.onUpdate = nullptr;
           s.list.Update();
         };
       },
       1, "+A +B | uA uB uB aA aB dA dB"},
      {"an object that dies in a pass run inside another's update is removed there",
       [](Scene& s) {
         Probe& a = s.Add("A");
         s.Add("B", 1);
         a.onUpdate = [&s, &a] {
           a.onUpdate = nullptr;
           s.list.Update();
         };
       },
       1, "+A +B | uA uB -B ~B aA dA"},
      {"a removal listener that runs a pass does not meet the removed object",
       [](Scene& s) {
         s.Add("A", 1);
         s.Add("B");
         // A has left the list before the report, so the nested pass updates B alone. A is deleted
         // once the listener has returned, and the outer pass then updates B again.
         s.onRemoved = [&s] {
           s.onRemoved = nullptr;
           s.list.Update();
         };
       },
       1, "+A +B | uA -A uB ~A uB aB dB"},
      {"a removal listener that clears the list",
       [](Scene& s) {
         s.Add("A", 1);
         s.Add("B");
         // Clear deletes B without a report, and emptied comes once, after A's own deletion.
         s.onRemoved = [&s] { s.list.Clear(); };
       },
       1, "+A +B | uA -A ~B ~A emptied"},
      {"an emptied listener that adds and runs a pass",
       [](Scene& s) {
         s.Add("A", 1);
         // The report comes while the outer pass is still open: B is updated by the nested pass
         // and then by the outer one, which goes on to advance and draw it.
         s.onEmptied = [&s] {
           s.onEmptied = nullptr;
           s.Add("B");
           s.list.Update();
         };
       },
       1, "+A | uA -A ~A emptied +B uB uB aB dB"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

}  // namespace
