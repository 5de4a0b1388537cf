// Named accessors for the lowercase Restaurant 1 station keys, mirroring the shop
// level of the station being shown.
#pragma once

#include <string>

#include "platform/handle.h"
#include "platform/object.h"

namespace core {

class PrefManager : public eng::Behaviour<PrefManager> {
 public:
  // The first PrefManager to initialise; a second one stays unregistered but works
  // the same (its properties use the same keys).
  static inline eng::Handle<PrefManager> instance;

  std::string cooker = "cooker";
  std::string pan = "pan";
  std::string karahi = "karahi";
  std::string chopping = "chopping";
  std::string marinate = "marinate";
  std::string fryStove = "fryStove";
  std::string plates = "plates";

  void Awake() override;

  // Each reads its key with default 0 and writes it on assignment.
  int GetRes1Cooker() const;
  void SetRes1Cooker(int value);
  int GetRes1Pan() const;
  void SetRes1Pan(int value);
  int GetRes1Karahi() const;
  void SetRes1Karahi(int value);
  int GetRes1Chopping() const;
  void SetRes1Chopping(int value);
  int GetRes1Marinate() const;
  void SetRes1Marinate(int value);
  int GetRes1FryStove() const;
  void SetRes1FryStove(int value);
  int GetRes1Plates() const;
  void SetRes1Plates(int value);
};

}  // namespace core
