import { alpenglow } from './behaviours/alpenglow';
import { alpineFlowers } from './behaviours/alpineFlowers';
import { auroraRibbon } from './behaviours/auroraRibbon';
import { bannerCloud } from './behaviours/bannerCloud';
import { batFlight } from './behaviours/batFlight';
import { bee } from './behaviours/bee';
import { birdFlock } from './behaviours/birdFlock';
import { boats } from './behaviours/boats';
import { brewBubbles } from './behaviours/brewBubbles';
import { bubbleVent } from './behaviours/bubbleVent';
import { causticNet } from './behaviours/causticNet';
import { chapelMist } from './behaviours/chapelMist';
import { cloudLayer } from './behaviours/cloudLayer';
import { doorLight } from './behaviours/doorLight';
import { eagle } from './behaviours/eagle';
import { floorReflections } from './behaviours/floorReflections';
import { frost } from './behaviours/frost';
import { fruitTrees } from './behaviours/fruitTrees';
import { guidingLights } from './behaviours/guidingLights';
import { lightDrop } from './behaviours/lightDrop';
import { lightShaft } from './behaviours/lightShaft';
import { lightShafts } from './behaviours/lightShafts';
import { lighthouseBeam } from './behaviours/lighthouseBeam';
import { livingCoral } from './behaviours/livingCoral';
import { marineSnow } from './behaviours/marineSnow';
import { paintingClock } from './behaviours/paintingClock';
import { passingHaze } from './behaviours/passingHaze';
import { planetGround } from './behaviours/planetGround';
import { planetLife } from './behaviours/planetLife';
import { pollenDrift } from './behaviours/pollenDrift';
import { risingMotes } from './behaviours/risingMotes';
import { sandBloom } from './behaviours/sandBloom';
import { sandVeils } from './behaviours/sandVeils';
import { shootingStar } from './behaviours/shootingStar';
import { snowfall } from './behaviours/snowfall';
import { soaringBird } from './behaviours/soaringBird';
import { strokeEchoes } from './behaviours/strokeEchoes';
import { strokeLights } from './behaviours/strokeLights';
import { tableAnemone } from './behaviours/tableAnemone';
import { villageLamp } from './behaviours/villageLamp';
import { waterGlints } from './behaviours/waterGlints';
import { wildflowers } from './behaviours/wildflowers';
import { windGrass } from './behaviours/windGrass';
import { windmill } from './behaviours/windmill';
import { wisps } from './behaviours/wisps';
import type { SceneBehaviourName } from '../model/sceneBehaviourNames';
import type { BehaviourFactory } from './SceneBehaviour';

/** The factory of each named behaviour, in the order of the names. */
export const sceneBehaviours: Readonly<Record<SceneBehaviourName, BehaviourFactory>> = {
  'bat-flight': batFlight,
  'guiding-lights': guidingLights,
  'brew-bubbles': brewBubbles,
  'painting-clock': paintingClock,
  'chapel-mist': chapelMist,
  'shooting-star': shootingStar,
  'rising-motes': risingMotes,
  'bird-flock': birdFlock,
  'planet-ground': planetGround,
  'village-lamp': villageLamp,
  'planet-life': planetLife,
  'aurora-ribbon': auroraRibbon,
  'door-light': doorLight,
  'floor-reflections': floorReflections,
  wisps: wisps,
  'fruit-trees': fruitTrees,
  'lighthouse-beam': lighthouseBeam,
  'water-glints': waterGlints,
  boats: boats,
  'soaring-bird': soaringBird,
  'stroke-lights': strokeLights,
  'sand-veils': sandVeils,
  'sand-bloom': sandBloom,
  'light-shaft': lightShaft,
  'light-drop': lightDrop,
  'stroke-echoes': strokeEchoes,
  'passing-haze': passingHaze,
  snowfall: snowfall,
  frost: frost,
  alpenglow: alpenglow,
  'banner-cloud': bannerCloud,
  eagle: eagle,
  'cloud-layer': cloudLayer,
  'alpine-flowers': alpineFlowers,
  windmill: windmill,
  'wind-grass': windGrass,
  wildflowers: wildflowers,
  'pollen-drift': pollenDrift,
  bee: bee,
  'caustic-net': causticNet,
  'light-shafts': lightShafts,
  'living-coral': livingCoral,
  'marine-snow': marineSnow,
  'bubble-vent': bubbleVent,
  'table-anemone': tableAnemone,
};
