#pragma once
// A percentage stop below the purchase price (commission included).
class StopLoss {
public:
    float percentuale() const { return stopLoss_; }
    void setStopLoss(float v) { stopLoss_ = v; }
    float MinStopFloor() const { return minStopFloor_; }
    void setMinStopFloor(float v) { minStopFloor_ = v; }
    float StopFloorStep() const { return stopFloorStep_; }
    void setStopFloorStep(float v) { stopFloorStep_ = v; }
    // Stores the purchase price and sets the stop price that far below it.
    void setPrezzoAcq(float P);
    // True when the close is strictly below the stop price.
    bool IsStopLoss(float mvarPrezzo) const { return mvarPrezzo < prezzoStop_; }
    bool IsAttivo() const { return attivo_; }
    void setIsAttivo(bool v) { attivo_ = v; }

private:
    float stopLoss_ = 0;
    float minStopFloor_ = 0;
    float stopFloorStep_ = 0;
    float prezzoAcq_ = 0;
    float prezzoStop_ = 0;
    bool attivo_ = false;
};
